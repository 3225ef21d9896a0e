// Every dialog of the four converters closed every way while the converter
// has stopped answering: what it holds afterwards differs from what it held
// before only where the dialog says so (a box naming the setting), or where
// the dialogs leave the converter on purpose (the calibration enable and
// command, the reference, the status word the service commands move).

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "core/nodes/prPort.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/PageControls.h"
#include "devices/ulvan20x/Ulvan20XParts.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "sim/SimUlvan20X.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>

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

namespace {

// How the line fails from a request of the closing on: the converter still
// carries out what reaches it but answers nothing, or nothing reaches it.
enum class Death { Deaf, Dead };

} // namespace

// The Ulvan-202's compensation box opens the guard, which stays open until
// closing. Closed over a line that dies at any request of the closing (or
// before its first), on either protocol: the guard is locked again, or the
// one box names it as the dialog names it, with the value the lock wanted,
// as what may stay, no reply having told; a compensation left off is said
// too, and no line names a register by its key alone. Over a line that
// stays good, the guard is locked and nothing is said.
TEST_F(Ulvan20XClosing, TheGuardTheCompensationBoxOpenedIsLockedOrNamedWhereverTheLineDies)
{
    const QString guard = QStringLiteral("Поверка Ulvan-202: Режим настройки (CALIBRATIONENABLE) = 0");
    const QString compensation = QStringLiteral("Компенсация термоЭДС ХС, возможно, осталась отключена");
    const QRegularExpression bareKey(QStringLiteral("^[A-Z][A-Z0-9]* = "), QRegularExpression::MultilineOption);
    const auto value = [this](const char* key) { return sim::ulvan20XValue(*device, key).value_or(-1); };
    for (const sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        // The requests of a closing over a good line; -1 until it was measured.
        int closing = -1;
        for (const Death death : {Death::Deaf, Death::Dead}) {
            // k: the requests of the closing that are answered (-1: all of them).
            for (int k = -1; k <= closing; ++k) {
                SCOPED_TRACE(testing::Message() << (protocol == sim::Protocol::Kelvo ? "Kelvo" : "Modbus")
                                                << (death == Death::Deaf ? " deaf" : " dead") << " after " << k);
                bus.clear();
                main.reset();
                open(TprUlvan20X::kUlvan202, TprUlvan20X::Registers());
                if (protocol == sim::Protocol::Kelvo) {
                    ASSERT_NO_FATAL_FAILURE(overKelvo(
                        [](sim::Instrument& in) { return sim::populateUlvan20X(in, TprUlvan20X::kUlvan202, 1); }));
                }
                showTab(1);
                tick();
                test::messages().shown.clear();
                const std::map<std::string, double> before = held();
                int heard = 0;
                TCheckDialog* dialog = nullptr;
                workIn("bbCheck", dialog, [&] {
                    dialog->MainTimerTimer();
                    auto* box = dialog->findChild<TCheckBox*>(QStringLiteral("chbCJCOn"));
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                    ASSERT_EQ(value("CALIBRATIONENABLE"), double(chosen::kUlvan20XServiceGuard));
                    ASSERT_EQ((qint64(value("DIAGNOSTICS")) >> ulvan20x::kCompensationBit) & 1, 0);
                    device->onRequest = [&heard, k, death](sim::Instrument& in, const QByteArray&) {
                        if (++heard != k + 1)
                            return;
                        // Another address: the converter no longer takes
                        // what the line carries, this request included.
                        if (death == Death::Deaf)
                            in.faults.silent = true;
                        else
                            in.address = 99;
                    };
                });
                device->onRequest = {};
                device->faults.silent = false;
                device->address = 1;
                const QString box = test::shownTexts().join(QLatin1Char('\n'));
                if (k < 0) {
                    closing = heard;
                    EXPECT_EQ(value("CALIBRATIONENABLE"), 0);
                    EXPECT_EQ(box, QString());
                    continue;
                }
                if (value("CALIBRATIONENABLE") != 0) {
                    EXPECT_TRUE(box.contains(guard)) << box.toStdString();
                }
                if (((qint64(value("DIAGNOSTICS")) >> ulvan20x::kCompensationBit) & 1) == 0) {
                    EXPECT_TRUE(box.contains(compensation)) << box.toStdString();
                }
                EXPECT_FALSE(box.contains(bareKey)) << box.toStdString();
                // No reply refused anything: nothing is said to have stayed.
                EXPECT_FALSE(box.contains(QStringLiteral("Не удалось восстановить"))) << box.toStdString();
                EXPECT_EQ(unnamedChanges(before), QStringList{});
            }
        }
    }
}
