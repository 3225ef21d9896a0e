// Every dialog of the four converters closed every way while the converter
// has stopped answering: what it holds afterwards differs from what it held
// before only where the dialog says so (a box naming the setting), or where
// the dialogs leave the converter on purpose (the calibration enable and
// command, the reference, the status word the service commands move).

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "sim/SimUlvan20X.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

enum class Way { Escape, CloseBox, OwnButton };

const char* nameOf(Way way)
{
    switch (way) {
    case Way::Escape:
        return "Esc";
    case Way::CloseBox:
        return "close box";
    case Way::OwnButton:
        return "own button";
    }
    return "";
}

} // namespace

class Ulvan20XClosing : public PageTest {
protected:
    std::map<std::string, double> held() const
    {
        std::map<std::string, double> values;
        for (const RegDef& r : TprUlvan20X::Registers())
            if (r.type == rtASCIIZ)
                continue;
            else if (const std::optional<double> v = sim::ulvan20XValue(*device, r.key))
                values[r.key] = *v;
        return values;
    }
    // The settings that differ from before and that no box names.
    QStringList unnamedChanges(const std::map<std::string, double>& before) const
    {
        static const QStringList kLeft = {"CALIBRATIONENABLE", "CALIBRATIONCOMMAND", "CLBU", "DIAGNOSTICS"};
        const QString boxes = test::shownTexts().join(QLatin1Char('\n'));
        QStringList unnamed;
        for (const auto& [key, value] : held()) {
            const QString k = QString::fromStdString(key);
            const bool named = boxes.contains(QLatin1Char('(') + k + QLatin1Char(')')) || boxes.contains(k + " =");
            if (before.at(key) != value && !kLeft.contains(k) && !named)
                unnamed << k;
        }
        return unnamed;
    }
    void closeDeaf(QDialog* dialog, Way way, const char* ownButton)
    {
        device->address = 99;
        switch (way) {
        case Way::Escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            dialog->close();
            break;
        case Way::OwnButton:
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(ownButton)), Qt::LeftButton);
            break;
        }
        EXPECT_FALSE(dialog->isVisible());
    }
};

TEST_F(Ulvan20XClosing, NothingChangesUnnamedWhicheverWayADialogClosesOnASilentConverter)
{
    for (int code = TprUlvan20X::kUlvan200; code <= TprUlvan20X::kUlvan203; ++code) {
        for (const bool calibration : {true, false}) {
            for (const Way way : {Way::Escape, Way::CloseBox, Way::OwnButton}) {
                if (calibration && way == Way::OwnButton)
                    continue;
                SCOPED_TRACE(testing::Message() << code << (calibration ? " calibration " : " check ") << nameOf(way));
                bus.clear();
                main.reset();
                open(code, TprUlvan20X::Registers());
                // Settings of its own that the dialogs change to work.
                set("FILTER", 4);
                set("SCALELOW", 1);
                set("SCALEHIGH", 2);
                showTab(1);
                tick();
                test::messages().shown.clear();
                const std::map<std::string, double> before = held();
                if (calibration) {
                    TCalibrationDialog* dialog = nullptr;
                    workIn("bbCalibrate", dialog, [&] {
                        // A span point switches the input and its scale.
                        QRadioButton* item = dialog->findChild<QGroupBox*>(QStringLiteral("rgCalibration"))
                                                 ->findChildren<QRadioButton*>()
                                                 .at(3);
                        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
                        closeDeaf(dialog, way, nullptr);
                    });
                } else {
                    TCheckDialog* dialog = nullptr;
                    workIn("bbCheck", dialog, [&] { closeDeaf(dialog, way, "bbSetDefaultValues"); });
                }
                device->address = 1;
                EXPECT_EQ(unnamedChanges(before), QStringList{});
            }
        }
    }
}
