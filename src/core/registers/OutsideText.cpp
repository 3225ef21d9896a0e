/*
 * Prepares text from a file for quoting in a message by cutting it short and spelling out
 * characters that would break or reorder the line.
 */
#include "core/registers/OutsideText.h"

namespace {

QString escapeOf(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    const QChar::Category kind = c.category();
    if (kind == QChar::Other_Control || kind == QChar::Other_Format || kind == QChar::Separator_Line
        || kind == QChar::Separator_Paragraph)
        return QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    return {};
}

} // namespace

QString ShownText(QStringView text)
{
    QString shown;
    // The cut comes before the escaping, so the limit counts characters of the source: 40 line
    // breaks show as 80 characters.
    const QStringView head = text.left(kShownLength);
    for (const QChar c : head) {
        const QString escape = escapeOf(c);
        if (escape.isEmpty())
            shown += c;
        else
            shown += escape;
    }
    if (text.size() > kShownLength)
        shown += QChar(0x2026);
    return shown;
}
