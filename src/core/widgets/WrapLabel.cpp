#include "core/widgets/WrapLabel.h"

TWrapLabel::TWrapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }

QSize TWrapLabel::sizeHint() const
{
    // The one-line width; a wrapping label would ask for a narrower guess.
    const QMargins m = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin() + 1;
    return {width, heightForWidth(width)};
}
