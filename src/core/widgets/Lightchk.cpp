#include "core/widgets/Lightchk.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct Pixel {
    int x;
    int y;
};

// The rim that catches the light (lower right) and the glint.
// clang-format off
constexpr Pixel kHighlight[] = {
    {11, 3},
    {12, 4}, {12, 5}, {12, 6}, {12, 7}, {12, 8},
    {11, 9}, {11, 10},
    {10, 11}, {9, 11},
    {8, 12}, {7, 12}, {6, 12}, {5, 12}, {4, 12},
    {2, 11}, {3, 11},
    {1, 10},
    {4, 4}, {4, 5}, {5, 4},
};
// clang-format on

// The rim in shadow (upper left), which makes the LED look sunken.
// clang-format off
constexpr Pixel kShadow[] = {
    {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
    {2, 1}, {3, 1},
    {1, 2}, {1, 3},
    {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8},
    {1, 9},
    {9, 1}, {10, 1},
    {11, 2},
};
// clang-format on

template <std::size_t N>
void setPixels(QPainter& p, const Pixel (&pixels)[N], int left, int top, const QColor& colour)
{
    p.setPen(colour);
    for (const Pixel& px : pixels)
        p.drawPoint(left + px.x, top + px.y);
}

} // namespace

TLightCheck::TLightCheck(QWidget* parent) : QWidget(parent), onColor_(0, 255, 0), offColor_(192, 220, 192)
{
    // No background of its own: the parent shows around the circle.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(kSize, kSize);
}

void TLightCheck::SetState(TCheckBoxState v)
{
    if (v == state_)
        return;
    state_ = v;
    repaint();
}

void TLightCheck::SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }

void TLightCheck::SetOnColor(const QColor& v)
{
    onColor_ = v;
    if (Checked())
        repaint();
}

void TLightCheck::SetOffColor(const QColor& v)
{
    offColor_ = v;
    if (!Checked())
        repaint();
}

void TLightCheck::Toggle() { SetChecked(!Checked()); }

void TLightCheck::Click()
{
    if (clickable_)
        Toggle();
}

void TLightCheck::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void TLightCheck::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (rect().contains(event->position().toPoint()))
        Click();
}

void TLightCheck::paintEvent(QPaintEvent*)
{
    // The LED keeps its 13 pixels in the middle of a larger control.
    const int left = width() / 2 - 6;
    const int top = height() / 2 - 6;
    const QColor fill = state_ == cbGrayed ? palette().color(QPalette::Button) : (Checked() ? onColor_ : offColor_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(fill);
    p.setBrush(fill);
    // An aliased outline of a w-wide rectangle covers w + 1 pixels.
    p.drawEllipse(QRect(left, top, kSize - 1, kSize - 1));
    setPixels(p, kHighlight, left, top, palette().color(QPalette::Light));
    setPixels(p, kShadow, left, top, palette().color(QPalette::Dark));
}
