/*
 * Paints the splash picture and the icon with QPainter, sharing the colours, the font helper and
 * the gradient's two ends. The splash has fixed coordinates, while the icon is laid out on a
 * 32-unit square and scaled. QPixmap needs a running QGuiApplication, so neither function may be
 * called before one exists.
 */
#include "app/ProgramArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kDeep(16, 52, 98);
const QColor kSky(52, 120, 186);
const QColor kLed(0, 220, 0);

QFont artFont(int pixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    // The size is in pixels, not points, so the lettering fits the pixel-sized pictures at any
    // screen resolution setting.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A row of three small LEDs, the mark of an instrument panel.
void drawLeds(QPainter& p, QPointF at, qreal d)
{
    const QColor colours[] = {kLed, QColor(192, 220, 192), kLed};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.setBrush(colours[i]);
        // Each LED starts 1.6 diameters after the last: with d = 8 the step is 12.8 and the gap
        // 4.8.
        p.drawEllipse(QRectF(at.x() + i * d * 1.6, at.y(), d, d));
    }
}

} // namespace

QPixmap SplashPicture()
{
    QPixmap pm(300, 225);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 300, 225);
    g.setColorAt(0, kSky);
    g.setColorAt(1, kDeep);
    p.fillRect(pm.rect(), g);

    // The bus: a line with instruments hanging on it.
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.drawLine(40, 150, 290, 150);
    // Gives five instruments, at x = 70, 120, 170, 220 and 270, each box 24 wide and centred on
    // its drop line.
    for (int x = 70; x <= 270; x += 50) {
        p.drawLine(x, 150, x, 170);
        p.drawRect(x - 12, 170, 24, 16);
    }

    p.setPen(Qt::white);
    p.setFont(artFont(40, true));
    p.drawText(QRect(0, 40, 300, 50), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Telvane"));
    p.setFont(artFont(14, true));
    p.drawText(QRect(0, 92, 300, 22), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Конфигуратор устройств Zelvar"));
    drawLeds(p, QPointF(130, 122), 8);

    // drawLeds leaves its own pen in the painter, so the text colour has to be set again.
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(artFont(12, false));
    p.drawText(QRect(0, 195, 288, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Загрузка..."));
    return pm;
}

QPixmap ProgramIcon(int size)
{
    QPixmap pm(size, size);
    // A new pixmap's contents are undefined; without this the corners outside the rounded square
    // would show rubbish.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 64 the scale is 2, so the square runs from 2 to 62 and the LED is 10 pixels across.
    const qreal s = size / 32.0;
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, kSky);
    g.setColorAt(1, kDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1 * s, 1 * s, 30 * s, 30 * s), 5 * s, 5 * s);

    p.setPen(Qt::white);
    p.setFont(artFont(qRound(22 * s), true));
    p.drawText(QRectF(0, 0, size, 25 * s), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(Qt::NoPen);
    p.setBrush(kLed);
    p.drawEllipse(QRectF(23 * s, 23 * s, 5 * s, 5 * s));
    return pm;
}
