#pragma once
// The one rule every layout test holds a window to: each text it shows
// fits where it is shown. Measured with the fonts at hand, so the check
// holds whatever the default font is.

#include <QStringList>

class QWidget;

namespace test {

// The texts within the widget (and the widget's own) that do not fit, one
// line each naming the control, its text and the room it has:
// - a label narrower than its text or, when it wraps, lower than its lines;
// - a button, check box or radio button narrower or lower than its caption;
// - an edit not in use whose text is wider than its room and shown cut
//   without a mark;
// - a list whose chosen text is cut and not whole in its tooltip;
// - an entry of a tree narrower than its text, where the tree should scroll;
// - any of these lying partly outside a window part holding it (rows of a
//   scrolling area may lie above or below it, never beside it).
QStringList unfitTexts(QWidget* within);

} // namespace test
