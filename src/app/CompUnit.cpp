/*
 * Builds a page with a framed hint on choosing a port, a heading and a read-only text box of model
 * names, stacked in the client area of its base form. The names are UTF-8 literals in a constant
 * array; SupportedModels converts them once into a shared list, and the constructor joins that
 * list with newlines for the text box. MakeCompPage is what the main window registers on the root
 * node, and it returns the page already shown.
 */
#include "app/CompUnit.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Set on the page and on the text box. The main window's F1 handler reads 0 as "no context here"
// and goes on to the parent, so this must stay non-zero.
constexpr int kHelpContext = 1;

// Array order is display order, as nothing sorts the list later. The loop in SupportedModels takes
// the size from the array, so a new model needs one new line here and no count.
const char* const kSupportedModels[] = {
    "- Quarda-50 - реле времени одноканальное универсальное",
    "- Quarda-51 - счётчик импульсов",
    "- Quarda-54 - счетчик импульсов реверсивный многофункциональный",
    "- Quarda-52 - счётчик импульсов двухканальный",
    "- Havro - накопитель-архиватор",
    "- Quarda-53 - тахометр-расходомер",
    "- Tarkel-63 - измеритель - позиционный регулятор",
    "- Tarkel-60 - измеритель - индикатор",
    "- Tarkel-61 - измеритель - нормирующий преобразователь",
    "- Tarkel-62 - измеритель - регулятор",
    "- Quarda-55 - счётчик импульсов",
    "- Tarkel-70-2Р/2Р - регулятор микропроцессорный измерительный",
    "- Tarkel-70-2АТ/2Р - регулятор микропроцессорный измерительный",
    "- Tarkel-70-2АТ/2АТ - регулятор микропроцессорный измерительный",
    "- Tarkel-71-4Р - регулятор микропроцессорный измерительный",
    "- Tarkel-71-2АТ/2Р - регулятор микропроцессорный измерительный",
    "- Tarkel-71-4АТ - регулятор микропроцессорный измерительный",
    "- Tarkel-64 - измеритель-регулятор",
    "- Brensa-402 - модуль ввода-вывода аналоговых и дискретных сигналов",
    "- Brensa-401 - модуль ввода-вывода аналоговых и дискретных сигналов",
    "- Brensa-400 - модуль ввода-вывода аналоговых и дискретных сигналов",
    "- Brensa-420 - модуль ввода-вывода дискретных сигналов",
    "- Brensa-421 - модуль ввода-вывода дискретных сигналов",
    "- Brensa-410 - модуль ввода аналоговых сигналов тока, напряжения и термопар",
    "- Brensa-411 - модуль вывода аналоговых сигналов тока и напряжения",
    "- Brensa-412 - модуль ввода аналоговых сигналов термосопротивлений",
    "- Brensa-413 - модуль ввода аналоговых сигналов тока и напряжения",
    "- Brensa-430 - модуль ввода-вывода",
    "- Brensa-431 - модуль ввода-вывода",
    "- Brensa-432 - модуль ввода",
    "- Brensa-433 - модуль вывода",
    "- Brensa-434 - модуль вывода",
    "- Brensa-440 - модуль ПИД-регулятора с функцией разогрев-выдержка",
    "- Brensa-441 - модуль ввода-вывода",
    "- Ulvan-181-1С - преобразователь измерительный однофазный с сигнализацией, токовым выходом",
    "- Ulvan-181-0С - преобразователь измерительный однофазный с токовым выходом",
    "- Ulvan-191-2С - преобразователь измерительный трехфазный с сигнализацией, 2 токовыми выходами",
    "- Ulvan-191-0С - преобразователь измерительный трехфазный с 2 токовыми выходами",
    "- Ulvan-190-2С - преобразователь измерительный трехфазный с сигнализацией, токовым выходом",
    "- Ulvan-190-0С - преобразователь измерительный трехфазный с токовым выходом",
    "- Ulvan-180-1С - преобразователь измерительный однофазный с сигнализацией",
    "- Ulvan-180-0С - преобразователь измерительный однофазный",
    "- Brensa-422 - модуль ввода-вывода дискретных сигналов с функцией самовозврата",
    "- Ulvan-202 - преобразователь нормирующий",
    "- Ulvan-203 - преобразователь нормирующий",
    "- Tarkel-80-2AT/2T/1Р - регулятор микропроцессорный измерительный",
    "- Tarkel-80-2AT/2Р/1Р - регулятор микропроцессорный измерительный",
    "- Tarkel-80-2Р/2Р/1Р - регулятор микропроцессорный измерительный",
    "- Tarkel-80-2T/2Р/1Р - регулятор микропроцессорный измерительный",
    "- Brensa-451 - модуль ввода-вывода аналоговых и дискретных сигналов",
    "- Brensa-450- модуль ввода-вывода аналоговых и дискретных сигналов",
};

// The frame belongs to the given parent, and the picture and text belong to the frame, so deleting
// the parent frees them all.
QWidget* infoFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("pInfo"));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("imInfo"));
    picture->setPixmap(frame->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    // Keeps the icon level with the first line of text when the text wraps and the frame grows
    // taller.
    picture->setAlignment(Qt::AlignTop);
    auto* lines = new QLabel(QStringLiteral("Выберите порт из списка слева, к которому подключены устройства.\n"
                                            "Если порт занят, выбрать его невозможно."),
                             frame);
    lines->setObjectName(QStringLiteral("lbInfo"));
    lines->setWordWrap(true);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    layout->addWidget(picture);
    layout->addWidget(lines, 1);
    return frame;
}

} // namespace

// The widgets are created on Client() and laid out there, so the base constructor has to provide
// it before this body runs.
TCompForm::TCompForm(TprNode& node, QWidget* host) : TprForm(node, host)
{
    setObjectName(QStringLiteral("CompForm"));
    SetHelpContext(kHelpContext);

    auto* supported = new QLabel(QStringLiteral("Эта версия Telvane поддерживает:"), Client());
    supported->setObjectName(QStringLiteral("lbSupported"));

    mMain = new QPlainTextEdit(Client());
    mMain->setObjectName(QStringLiteral("mMain"));
    mMain->setProperty("HelpContext", kHelpContext);
    mMain->setReadOnly(true);
    mMain->setFrameShape(QFrame::NoFrame);
    mMain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A bar that came and went would change the width left for the text and so re-wrap it; always
    // on, it keeps that width steady.
    mMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The background takes the button colour, so the list looks like part of the page and not like
    // a field to type in.
    QPalette pal = mMain->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    mMain->setPalette(pal);
    // The widget re-wraps its lines to its width on every resize.
    mMain->setPlainText(SupportedModels().join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(Client());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(infoFrame(Client()));
    layout->addSpacing(4);
    layout->addWidget(supported);
    // The stretch of 1 gives the spare height to the list; the rows above keep their own height.
    layout->addWidget(mMain, 1);
}

// The list is filled on the first call and lives until the program ends, so callers may keep the
// reference. Later calls convert nothing.
const QStringList& TCompForm::SupportedModels()
{
    static const QStringList models = [] {
        QStringList list;
        for (const char* m : kSupportedModels)
            list << QString::fromUtf8(m);
        return list;
    }();
    return models;
}

// A child widget created after its parent became visible stays hidden until it is shown, hence the
// explicit show() before the page is handed back.
QWidget* MakeCompPage(TprNode& node, QWidget* host)
{
    auto* page = new TCompForm(node, host);
    page->show();
    return page;
}
