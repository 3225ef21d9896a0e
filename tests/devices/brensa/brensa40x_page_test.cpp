// The I/O modules' page and the page options it declares: the caption after
// an address change, what protected mode offers, and reads of several
// registers that stop at the first failure.

#include "app/PageFixture.h"

#include "core/widgets/PageControls.h"
#include "devices/brensa/prBrensa40X.h"

#include <QComboBox>
#include <QLineEdit>

using namespace brensa;

using namespace page;

class Brensa40XPage : public PageTest {
protected:
    std::unique_ptr<TDevicePage> custom;

    void openModule(int code = TprBrensa40X::kBrensa400Code, bool protectedMode = false)
    {
        open(code, TprBrensa40X::Registers(), protectedMode);
    }
    void TearDown() override
    {
        // The declared page was built over form's model, so it is destroyed before the base
        // teardown runs.
        custom.reset();
        PageTest::TearDown();
    }
    // A page over the module's model declared here, with one tab.
    TabSheet& declare()
    {
        // Assigning the new page destroys the previous one, so a second call leaves earlier tab
        // references and widget pointers dangling. The returned tab belongs to custom and has
        // index 0.
        custom = std::make_unique<TDevicePage>(form->Model(), nullptr);
        custom->setObjectName(QStringLiteral("DeclaredForm"));
        return custom->AddTab(QStringLiteral("Проба"));
    }
};

TEST_F(Brensa40XPage, EachModelOpensItsPageOnTheInterfaceTab)
{
    const struct {
        int code;
        const char* name;
    } models[] = {
        {TprBrensa40X::kBrensa400Code, "Brensa400Form"},
        {TprBrensa40X::kBrensa401Code, "Brensa401Form"},
        {TprBrensa40X::kBrensa402Code, "Brensa402Form"},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.name);
        openModule(m.code);
        EXPECT_EQ(form->objectName(), QString::fromLatin1(m.name));
        EXPECT_TRUE(form->Node().ConfigSupported());
        EXPECT_EQ(form->pcMain->tabText(0), QStringLiteral("Интерфейс связи"));
        EXPECT_EQ(form->pcMain->widget(0)->objectName(), QStringLiteral("TabSheet1"));
        EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
        EXPECT_EQ(textOf("edAddress"), QStringLiteral("1"));
        EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
        EXPECT_EQ(control<QComboBox>("cbParity")->currentText(), QStringLiteral("8-N-2"));
        EXPECT_EQ(control<QComboBox>("cbProtocol")->currentText(), QStringLiteral("Modbus"));
        test::snapshot(main.get(), QString::fromLatin1(m.name));
        // Window first, bus second: the next round opens a module at the same address 1 and must
        // not meet the device of this one.
        main.reset();
        bus.clear();
    }
}

TEST_F(Brensa40XPage, TheInterfaceTabWritesTheModulesLinkSettings)
{
    openModule();
    const int mark = requestsSince(0);
    tick();
    // One read per register of the tab, in its order.
    EXPECT_EQ(requests(mark),
              (QStringList{QStringLiteral("DATACOMMUNICATIONPROTOCOL?"), QStringLiteral("DEVICEADDRESS?"),
                           QStringLiteral("DEVICEBAUDRATE?"), QStringLiteral("MODBUSFORMAT?")}));
    choose(control<QComboBox>("cbBaud"), QStringLiteral("115200"));
    choose(control<QComboBox>("cbParity"), QStringLiteral("8-O-1"));
    // The keyboard passes every item on its way, and each is chosen.
    EXPECT_EQ(writesTo("DEVICEBAUDRATE").last(), QStringLiteral("10"));
    EXPECT_EQ(writesTo("MODBUSFORMAT").last(), QStringLiteral("3"));
    set("MODBUSFORMAT", 4);
    tick();
    // Format 3 was 8-O-1; for 4 the list has no item, so the combo drops its selection instead of
    // still showing the former format.
    EXPECT_EQ(control<QComboBox>("cbParity")->currentIndex(), -1);
}

TEST_F(Brensa40XPage, TheAddressChangeMovesThePageAndNamesTheAddressInParentheses)
{
    openModule();
    // Modbus unit addresses run from 1 to 247, so 0 and 248 are the nearest values outside and x
    // is no number. Each is refused before a write and costs one beep, three in all.
    for (const char* wrong : {"0", "248", "x"}) {
        enter("edAddress", QString::fromLatin1(wrong));
        EXPECT_TRUE(writesTo("DEVICEADDRESS").isEmpty()) << wrong;
    }
    EXPECT_EQ(test::beeper().beeps, 3);
    enter("edAddress", QStringLiteral("5"));
    EXPECT_EQ(writesTo("DEVICEADDRESS"), QStringList{QStringLiteral("5")});
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" -  (адрес: 5)"));
    const int mark = int(bus.traffic.size());
    tick();
    // The first byte of a frame is the address it is sent to: the very next request must already
    // go to 5. The text read back below shows that the module answered there.
    EXPECT_EQ(quint8(bus.traffic.at(mark)[0]), 5);
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("5"));
}

TEST_F(Brensa40XPage, ACaptionOfTheShownFormAfterAnAddressChange)
{
    openModule();
    form->CaptionAfterAddressChange = AddressChangeCaption::AsShown;
    enter("edAddress", QStringLiteral("5"));
    EXPECT_EQ(get("DEVICEADDRESS"), 5);
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 5"));
    // A failed write leaves the address and the caption as they were.
    device->faults.silent = true;
    // The write to 9 gets no reply, so the page must keep talking to 5: model and caption change
    // only after the module has accepted the address.
    enter("edAddress", QStringLiteral("9"));
    EXPECT_EQ(form->Model().Address, 5u);
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 5"));
}

TEST_F(Brensa40XPage, ProtectedModeShowsItsTabAndEnablesItsButtonWithinOneTick)
{
    openModule();
    declare();
    custom->AddTab(QStringLiteral("Служебные"), 0, "TabSheet7");
    custom->Tab(0).button("bbCalibrate", QStringLiteral("Настройка..."), QString(), [](TDevicePage&) {});
    // Each list pairs a real name with one the page lacks; the missing name must be passed over
    // without stopping the real one from being applied.
    custom->ProtectedOnly = {{QStringLiteral("TabSheet7"), QStringLiteral("NoSuchTab")},
                             {QStringLiteral("bbCalibrate"), QStringLiteral("bbNoSuchButton")}};
    custom->show();
    auto* calibrate = custom->findChild<QPushButton*>(QStringLiteral("bbCalibrate"));
    EXPECT_FALSE(custom->pcMain->isTabVisible(1));
    EXPECT_FALSE(calibrate->isEnabled());
    main->ProtectedMode = true;
    // The timer handler is called directly, so one call has to apply the mode in each direction,
    // switching on here and off again below.
    custom->MainTimerTimer();
    EXPECT_TRUE(custom->pcMain->isTabVisible(1));
    EXPECT_TRUE(calibrate->isEnabled());
    main->ProtectedMode = false;
    custom->MainTimerTimer();
    EXPECT_FALSE(custom->pcMain->isTabVisible(1));
    EXPECT_FALSE(calibrate->isEnabled());
    // The tab keeps its index while hidden.
    EXPECT_EQ(custom->pcMain->widget(1)->objectName(), QStringLiteral("TabSheet7"));
}

TEST_F(Brensa40XPage, AReadOfSeveralRegistersStopsAtTheFirstFailureWhenThePageSaysSo)
{
    openModule();
    // A timer tick between two counts would add reads of its own.
    form->MainTimer->stop();
    const auto join = [](const QStringList& texts) { return texts.join(u'/'); };
    for (KeyReads reads : {KeyReads::Every, KeyReads::UntilFirstFailure}) {
        SCOPED_TRACE(reads == KeyReads::Every ? "every" : "until the first failure");
        TabSheet& tab = declare();
        custom->MultiKeyReads = reads;
        tab.read({QStringLiteral("FILTER1"), QStringLiteral("FILTER2"), QStringLiteral("FILTER3")}, join)
            .display("edFilters", QStringLiteral("Фильтры:"));
        // With its register gone from the module, FILTER2 fails while its neighbours still answer.
        // Every goes on to FILTER3, one read more; UntilFirstFailure stops, none more. Either way
        // the edit shows no partial text.
        device->holding.erase(row("FILTER2").modbusRegister);
        const int before = readsOf("FILTER3");
        custom->RefreshTab(0);
        EXPECT_EQ(custom->findChild<QLineEdit*>(QStringLiteral("edFilters"))->text(), QStringLiteral("Н/Д"));
        EXPECT_EQ(readsOf("FILTER3") - before, reads == KeyReads::Every ? 1 : 0);
        set("FILTER2", 1);
        // The register is back, so the same tab recovers without being declared anew and joins 2,
        // 1 and 0 into 2/1/0.
        custom->RefreshTab(0);
        EXPECT_EQ(custom->findChild<QLineEdit*>(QStringLiteral("edFilters"))->text(), QStringLiteral("2/1/0"));
    }
}

TEST_F(Brensa40XPage, TwoQuickBitClicksBuildOnEachOtherAndAnUnreadWordIsLeftAlone)
{
    openModule();
    form->MainTimer->stop();
    TabSheet& tab = declare();
    auto counting = tab.read(QStringLiteral("COUNTERSENABLE"));
    for (int bit = 0; bit < 4; ++bit)
        counting.functionBit(QStringLiteral("chbCount%1").arg(bit + 1).toLatin1().constData(),
                             QStringLiteral("Счет по входу %1").arg(bit + 1), bit);
    custom->show();
    const auto box = [this](int n) { return custom->findChild<TCheckBox*>(QStringLiteral("chbCount%1").arg(n)); };
    custom->RefreshTab(0);
    EXPECT_TRUE(box(1)->isChecked());
    // Tag holds the bit number, counted from 0, while the names count from 1: chbCount3 is bit 2.
    EXPECT_EQ(box(3)->property("Tag").toInt(), 2);
    // No tick between the clicks: the second builds on what the first wrote.
    QTest::mouseClick(box(2), Qt::LeftButton);
    QTest::mouseClick(box(3), Qt::LeftButton);
    // The word starts as 1. Input 2 adds bit 1, 1 | 2 = 3; input 3 adds bit 2, 3 | 4 = 7. Built on
    // the last read instead, the second click would write 5 and switch input 2 off.
    EXPECT_EQ(writesTo("COUNTERSENABLE"), (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
    EXPECT_EQ(get("COUNTERSENABLE"), 7);
    // A word that could not be read is not guessed at.
    device->faults.silent = true;
    custom->RefreshTab(0);
    device->faults.silent = false;
    // The module answers again by now, so the missing third write comes from the page's refusal,
    // not from the bus. Bit 3 on a stale 7 would have given 15.
    QTest::mouseClick(box(4), Qt::LeftButton);
    EXPECT_EQ(writesTo("COUNTERSENABLE").size(), 2);
}

TEST_F(Brensa40XPage, TheKeyboardAloneWalksThePageAndLeavesItForTheTree)
{
    openModule();
    main->resize(main->minimumSize());
    QCoreApplication::processEvents();
    test::snapshot(main.get(), QStringLiteral("Brensa400Form-small"));
    focus(control<QWidget>("cbProtocol"));
    QStringList passed;
    // At most 20 steps, so a focus loop that misses the tree ends in a failed check with the names
    // passed, not in a hang.
    for (int i = 0; i < 20 && QApplication::focusWidget() != tree(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        passed << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(QApplication::focusWidget(), tree()) << passed.join(u' ').toStdString();
    EXPECT_EQ(passed.mid(0, 3),
              (QStringList{QStringLiteral("edAddress"), QStringLiteral("cbBaud"), QStringLiteral("cbParity")}));
}
