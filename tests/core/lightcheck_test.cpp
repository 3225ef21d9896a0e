/*
 * Checks an LED-style check box pixel by pixel, and counts the paints it causes, on a parent whose
 * palette gives background, rim and gray face distinct colours. The fixture shows the parent with
 * one counting LED in it and handles pending events, so a test starts after the first paint. Tests
 * then change state, size or colours, and expectLed() grabs that part of the parent and compares
 * fixed offsets on rim, face and outside. Grabbing paints the LED too, so a paint count has to be
 * read before a picture is taken.
 */
#include "core/widgets/Lightchk.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Counted from the LED's own corner, so the same tables serve when the LED sits elsewhere inside
// its widget.
struct Offset {
    int x;
    int y;
};

// The rim pixels the LED must carry, as offsets from its top left corner.
// clang-format off
const Offset kHighlight[] = {
    {11, 3}, {12, 4}, {12, 5}, {12, 6}, {12, 7}, {12, 8}, {11, 9}, {11, 10}, {10, 11}, {9, 11}, {8, 12},
    {7, 12}, {6, 12}, {5, 12}, {4, 12}, {2, 11}, {3, 11}, {1, 10}, {4, 4}, {4, 5}, {5, 4},
};
// The dark part of the rim runs along the upper left. The light part above runs along the lower
// right, and its table also holds the glint at (4, 4), (4, 5) and (5, 4).
const Offset kShadow[] = {
    {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {2, 1}, {3, 1}, {1, 2}, {1, 3}, {0, 4},
    {0, 5}, {0, 6}, {0, 7}, {0, 8}, {1, 9}, {9, 1}, {10, 1}, {11, 2},
};
// clang-format on
// Inside the circle, away from rim and glint.
const Offset kFace[] = {{6, 6}, {6, 1}, {1, 6}, {11, 6}, {6, 11}, {8, 8}, {3, 8}, {9, 3}};
// Outside the circle: the parent shows there.
const Offset kOutside[] = {{0, 0}, {12, 0}, {0, 12}, {12, 12}, {1, 1}, {11, 1}, {1, 11}, {11, 11}};

// Differs from each rim and face colour used below, so a pixel wrongly covered or left bare shows
// up.
const QColor kBackground(255, 0, 255);
const QColor kFaceColour(212, 208, 200);
const QColor kLight(255, 255, 255);
const QColor kDark(128, 128, 128);

// Counts paints, to tell a repaint done at once from none at all.
class CountingLed : public TLightCheck {
public:
    using TLightCheck::TLightCheck;
    // Counts from construction on, so tests compare two readings instead of using the total.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        TLightCheck::paintEvent(e);
    }
};

class LightCheck : public test::Test {
protected:
    void SetUp() override
    {
        test::Test::SetUp();
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, kBackground);
        pal.setColor(QPalette::Button, kFaceColour);
        pal.setColor(QPalette::Light, kLight);
        pal.setColor(QPalette::Dark, kDark);
        parent.setPalette(pal);
        parent.setAutoFillBackground(true);
        parent.resize(60, 40);
        // The parent owns the LED and deletes it, so a bare pointer is enough here.
        led = new CountingLed(&parent);
        led->move(10, 10);
        parent.show();
        // Delivers the show and first paint events now; left pending, they could add to a later
        // count.
        QCoreApplication::processEvents();
    }

    // Grabs the parent and not the LED, so pixels the LED leaves unpainted show the parent's
    // background. Pixel (0, 0) is the widget's corner.
    QImage shot() { return parent.grab(led->geometry()).toImage(); }

    // Every named pixel of a LED whose top left corner is at `at`.
    void expectLed(const QColor& face, Offset at = {0, 0})
    {
        const QImage img = shot();
        auto colour = [&](Offset o) { return QColor(img.pixel(at.x + o.x, at.y + o.y)); };
        for (Offset o : kHighlight)
            EXPECT_EQ(colour(o), kLight) << "highlight " << o.x << "," << o.y;
        for (Offset o : kShadow)
            EXPECT_EQ(colour(o), kDark) << "shadow " << o.x << "," << o.y;
        for (Offset o : kFace)
            EXPECT_EQ(colour(o), face) << "face " << o.x << "," << o.y;
        for (Offset o : kOutside)
            EXPECT_EQ(colour(o), kBackground) << "outside " << o.x << "," << o.y;
    }

    QWidget parent;
    CountingLed* led = nullptr;
};

} // namespace

TEST_F(LightCheck, NewIndicatorIsOffPaleGreenAndIgnoresClicks)
{
    EXPECT_EQ(led->size(), QSize(13, 13));
    EXPECT_EQ(led->State(), TLightCheck::cbUnchecked);
    EXPECT_FALSE(led->Checked());
    EXPECT_FALSE(led->Enabled());
    EXPECT_TRUE(led->isEnabled()); // its own flag never greys the widget
    EXPECT_EQ(led->OnColor(), QColor(0, 255, 0));
    EXPECT_EQ(led->OffColor(), QColor(192, 220, 192));
    expectLed(QColor(192, 220, 192));
    test::snapshot(&parent, QStringLiteral("led-off"));

    input::click(led, QPoint(6, 6), Qt::LeftButton);
    EXPECT_EQ(led->State(), TLightCheck::cbUnchecked);
}

TEST_F(LightCheck, EachStatePaintsItsFaceInsideTheSameRim)
{
    // The LED starts unchecked, so in this order each SetState() is a real change.
    const struct {
        TLightCheck::TCheckBoxState state;
        QColor face;
    } cases[] = {
        {TLightCheck::cbChecked, QColor(0, 255, 0)},
        {TLightCheck::cbGrayed, kFaceColour},
        {TLightCheck::cbUnchecked, QColor(192, 220, 192)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        led->SetState(c.state);
        expectLed(c.face);
    }
}

TEST_F(LightCheck, LargerControlKeepsTheLedCentred)
{
    led->resize(21, 17); // the LED's corner lands at (4, 2)
    QCoreApplication::processEvents();
    led->SetChecked(true);
    expectLed(QColor(0, 255, 0), {4, 2});
    const QImage img = shot();
    // The LED covers x 4 to 16 and y 2 to 14, from (21 - 13) / 2 = 4 and (17 - 13) / 2 = 2. These
    // four pixels lie one step beyond each edge, level with its centre at (10, 8).
    EXPECT_EQ(QColor(img.pixel(3, 8)), kBackground);
    EXPECT_EQ(QColor(img.pixel(17, 8)), kBackground);
    EXPECT_EQ(QColor(img.pixel(10, 1)), kBackground);
    EXPECT_EQ(QColor(img.pixel(10, 15)), kBackground);
}

TEST_F(LightCheck, ClicksToggleOnlyWhenItsOwnFlagIsSet)
{
    led->SetEnabled(true);
    input::click(led, QPoint(6, 6), Qt::LeftButton);
    EXPECT_EQ(led->State(), TLightCheck::cbChecked);
    input::click(led, QPoint(6, 6), Qt::RightButton);
    EXPECT_EQ(led->State(), TLightCheck::cbChecked);
    input::click(led, QPoint(6, 6), Qt::LeftButton);
    EXPECT_EQ(led->State(), TLightCheck::cbUnchecked);

    // Gray counts as checked, so a click turns it off instead of on.
    led->SetState(TLightCheck::cbGrayed);
    input::click(led, QPoint(6, 6), Qt::LeftButton);
    EXPECT_EQ(led->State(), TLightCheck::cbUnchecked);
}

TEST_F(LightCheck, GrayedReadsCheckedAndCheckingItTurnsItOn)
{
    led->SetState(TLightCheck::cbGrayed);
    EXPECT_TRUE(led->Checked());
    // Checked() is already true here, so a setter that compared only that would leave the LED
    // gray.
    led->SetChecked(true);
    EXPECT_EQ(led->State(), TLightCheck::cbChecked);
    expectLed(QColor(0, 255, 0));

    led->SetState(TLightCheck::cbGrayed);
    led->Toggle();
    EXPECT_EQ(led->State(), TLightCheck::cbUnchecked);
}

TEST_F(LightCheck, RepaintsAtOnceAndOnlyForTheColourShown)
{
    // Each step counts the paints it caused itself, before any event is
    // processed; taking a picture paints too, so it comes after the count.
    const auto paintsOf = [this](const std::function<void()>& step) {
        const int before = led->paints;
        step();
        return led->paints - before;
    };
    // The paint has to happen inside the call: one merely queued for the event loop would count 0.
    EXPECT_EQ(paintsOf([&] { led->SetState(TLightCheck::cbChecked); }), 1);
    EXPECT_EQ(paintsOf([&] { led->SetChecked(true); }), 0);
    EXPECT_EQ(paintsOf([&] { led->SetOffColor(Qt::red); }), 0); // not the colour shown
    EXPECT_EQ(paintsOf([&] { led->SetOnColor(Qt::blue); }), 1);
    expectLed(QColor(Qt::blue));
    // Red was stored while the on colour was showing; this change of state is what first brings it
    // to view.
    EXPECT_EQ(paintsOf([&] { led->SetChecked(false); }), 1);
    expectLed(QColor(Qt::red));
    EXPECT_EQ(paintsOf([&] { led->SetOnColor(Qt::green); }), 0);
    EXPECT_EQ(paintsOf([&] { led->SetState(TLightCheck::cbGrayed); }), 1);
    expectLed(kFaceColour);
}

TEST_F(LightCheck, PagesSetItsPropertiesByName)
{
    // setProperty() returns true only for a property the class declares, so this also proves the
    // name. The enum value is given as the text of its key.
    EXPECT_TRUE(led->setProperty("State", QStringLiteral("cbGrayed")));
    EXPECT_EQ(led->State(), TLightCheck::cbGrayed);
    EXPECT_TRUE(led->property("Checked").toBool());
    // Clearing Checked also ends the gray state, which is why the off colour is the one painted at
    // the end.
    EXPECT_TRUE(led->setProperty("Checked", false));
    EXPECT_EQ(led->State(), TLightCheck::cbUnchecked);
    EXPECT_TRUE(led->setProperty("Enabled", true));
    EXPECT_TRUE(led->Enabled());
    EXPECT_TRUE(led->setProperty("OffColor", QColor(Qt::yellow)));
    EXPECT_TRUE(led->setProperty("OnColor", QColor(Qt::cyan)));
    EXPECT_EQ(led->OffColor(), QColor(Qt::yellow));
    EXPECT_EQ(led->property("OnColor").value<QColor>(), QColor(Qt::cyan));
    expectLed(QColor(Qt::yellow));
}
