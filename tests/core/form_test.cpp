/*
 * Drives the page that a device node shows and the configuration commands that travel through the
 * node. A node is given a host widget and a form factory; activating it puts a page into the host,
 * and deactivating it leaves the node without one. The tests look up the page's widgets by object
 * name and read the messages and help requests recorded by the test environment.
 */
#include "core/nodes/prDevice.h"
#include "core/nodes/prModel.h"
#include "core/page/prUnit.h"
#include "support/TestEnv.h"
#include "support/TextFit.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The one register shared by all model tests here; the last test names it again in its id list.
constexpr RegDef kOneRegister[] = {{"DEVICETYPE", 0, 0, 0, 0, rtUINT, 4}};
constexpr ModelSpec kConfigModel{kOneRegister, 200, true};
} // namespace

class PageBase : public test::Test {
protected:
    // A test's locals are destroyed before this fixture member, so a page built on the stack with
    // the host as parent is gone before the host deletes its children.
    QWidget host;
};

TEST_F(PageBase, CaptionBarAndButtons)
{
    TprDevice node;
    node.SetCaption(QStringLiteral("Неизвестный"));
    node.SetDescription(QStringLiteral(" /адрес: 5"));
    // Host and factory are both set before SetActive, the step that has to produce the page.
    node.SetHost(&host);
    node.SetFormClass(MakeBasePage);
    host.resize(400, 300);
    host.show();
    node.SetActive(true);
    // The cast gives null for a missing form as well as for one of another type, so the assertion
    // below covers both.
    auto* page = qobject_cast<TprForm*>(node.Form());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), &host);

    auto* caption = page->findChild<QLabel*>(QStringLiteral("lbCaption"));
    ASSERT_NE(caption, nullptr);
    // A leading blank, the caption, " - ", then the description with its own leading blank: hence
    // two blanks after the dash.
    EXPECT_EQ(caption->text(), QStringLiteral(" Неизвестный -  /адрес: 5"));
    auto* help = page->findChild<QPushButton*>(QStringLiteral("btHelp"));
    auto* whatsThis = page->findChild<QPushButton*>(QStringLiteral("btWhatsThis"));
    ASSERT_TRUE(help && whatsThis);
    EXPECT_EQ(help->text(), QStringLiteral("Справка"));
    EXPECT_EQ(help->toolTip(), QStringLiteral("Контекстная справка"));
    EXPECT_EQ(whatsThis->text(), QStringLiteral("?"));
    EXPECT_EQ(whatsThis->toolTip(), QStringLiteral("Что это такое?"));
    // At least 60 wide, wider when the font needs it for the caption.
    EXPECT_EQ(help->height(), 18);
    EXPECT_GE(help->width(), 60);
    EXPECT_TRUE(test::unfitTexts(help).isEmpty()) << test::unfitTexts(help).join(u'/').toStdString();
    EXPECT_EQ(whatsThis->size(), QSize(18, 18));

    page->resize(400, 300);
    // QRect::right() is x + width - 1: on a page 400 wide the 18-wide button starts at 382 and
    // ends at 399, and the help button ends at 381.
    EXPECT_EQ(whatsThis->geometry().right(), page->width() - 1);
    EXPECT_EQ(help->geometry().right() + 1, whatsThis->x());

    test::snapshot(&host, QStringLiteral("base-page"));
    page->SetHelpContext(1234);
    help->click();
    // Comparing the whole list shows that one click asks for help exactly once.
    EXPECT_EQ(test::help().contexts, QList<int>{1234});

    node.SetActive(false);
    EXPECT_EQ(node.Form(), nullptr);
}

TEST_F(PageBase, CaptionOfAModelHasNoDash)
{
    // CaptionText is static and needs only the node, so neither host nor page is set up.
    TprModel node(kConfigModel);
    node.SetCaption(QStringLiteral("Ulvan110"));
    EXPECT_EQ(TprForm::CaptionText(node), QStringLiteral(" Ulvan110"));
}

TEST_F(PageBase, DefaultConfigurationMessages)
{
    // Save and load are asked at three levels: a plain device, a model without a page, and the
    // base page itself. The calls must keep the order of the expected list, which is compared by
    // index.
    TprDevice device;
    device.SaveConfig();
    device.LoadConfig();

    TprModel model(kConfigModel);
    model.SaveConfig(); // no page yet
    model.LoadConfig();

    TprForm page(model, &host);
    page.SaveConfigFile({}, {});
    page.LoadConfigFile();

    // clang-format off
    const QStringList expected = {
        QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nСохранение конфигурации не поддерживается данным прибором."),
        QStringLiteral("Ошибка при загрузке файла конфигурации.\r\nЗагрузка конфигурации не поддерживается данным прибором."),
        QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nВнутренняя ошибка."),
        QStringLiteral("Ошибка при загрузке файла конфигурации.\r\nВнутренняя ошибка."),
        QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nМетод не поддерживается данным устройством"),
        QStringLiteral("Ошибка при загрузке файла конфигурации.\r\nМетод не поддерживается данным устройством!"),
    };
    // clang-format on
    const auto& shown = test::messages().shown;
    // Has to stop the test on a mismatch, because the loop indexes expected by the size of shown.
    ASSERT_EQ(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i]);
        EXPECT_EQ(shown[i].caption, QStringLiteral("Telvane"));
        EXPECT_EQ(shown[i].icon, platform::MsgIcon::Error);
    }
}

TEST_F(PageBase, ConfigCommandsReachTheLivePage)
{
    // Records the ids and shows nothing, so an empty message list proves that the base handler did
    // not run.
    struct Page : TprForm {
        using TprForm::TprForm;
        QStringList ids;
        void SaveConfigFile(const QStringList& idNames, const QStringList&) override { ids = idNames; }
    };
    static constexpr const char* kIds[] = {"DEVICETYPE"};
    const ModelSpec spec{kOneRegister, 200, true, kIds, {}};
    TprModel model(spec);
    model.SetHost(&host);
    model.SetFormClass([](TprNode& n, QWidget* h) -> QWidget* { return new Page(n, h); });
    model.SetActive(true);
    model.SaveConfig();
    // The unchecked cast holds because the factory above creates nothing but Page, which has no
    // Q_OBJECT of its own for qobject_cast to go by.
    EXPECT_EQ(static_cast<Page*>(model.Form())->ids, QStringList{QStringLiteral("DEVICETYPE")});
    EXPECT_TRUE(test::messages().shown.isEmpty());
}
