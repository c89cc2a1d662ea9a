#include "Unit1.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <array>

#include "byte_order_menu.h"
#include "conversion/dump.h"
#include "conversion/inspect.h"
#include "conversion/pasted_hex.h"
#include "inspector/inspector_panel.h"
#include "settings/executable_path.h"
#include "widgets/appearance.h"
#include "widgets/errorbox.h"
#include "widgets/fieldwidth.h"
#include "widgets/format_menu.h"
#include "widgets/keychord.h"
#include "widgets/language.h"
#include "widgets/language_menu.h"
#include "widgets/menu.h"
#include "widgets/menu_accessible.h"
#include "widgets/note.h"
#include "widgets/platform.h"
#include "widgets/reason_words.h"
#include "widgets/textfield.h"

using conversion::ByteOrder;
using conversion::Format;
using widgets::TextField;

namespace {

constexpr QSize clientSize{294, 120};
constexpr int fieldLeft = 76;
constexpr int formFieldWidth = 201;  // the three fields' width in the form
constexpr int labelWidth = 48;       // the labels' width in the form; longer captions widen them

// The settings menu's format items, one radio group, in menu order.
struct FormatItem {
    QAction *TFormQORV::*item;
    const char *name;
    const char *caption;  // the window's own text, translated when shown
    Format format;
    void (TFormQORV::*handler)();
    const char *shownName;    // under the fields, so that the window says which format it shows
    const char *description;  // what the item does, for screen readers
};

const std::array<FormatItem, 6> formatItems{{
    {&TFormQORV::modeha, "modeha", QT_TRANSLATE_NOOP("TFormQORV", "16bit(&H)"), Format::Binary16,
     &TFormQORV::modehaClick, QT_TRANSLATE_NOOP("TFormQORV", "binary16 半精度"),
     QT_TRANSLATE_NOOP("TFormQORV", "16ビットの半精度 (IEEE 754 binary16) で変換します")},
    {&TFormQORV::modebf, "modebf", QT_TRANSLATE_NOOP("TFormQORV", "bfloat16(&B)"), Format::BFloat16,
     &TFormQORV::modebfClick, QT_TRANSLATE_NOOP("TFormQORV", "bfloat16"),
     QT_TRANSLATE_NOOP("TFormQORV", "bfloat16 (32bit と同じ指数部の16ビット形式) で変換します")},
    {&TFormQORV::modefl, "modefl", QT_TRANSLATE_NOOP("TFormQORV", "32bit(&F)"), Format::Binary32,
     &TFormQORV::modeflClick, QT_TRANSLATE_NOOP("TFormQORV", "binary32 単精度"),
     QT_TRANSLATE_NOOP("TFormQORV", "32ビットの単精度 (IEEE 754 binary32) で変換します")},
    {&TFormQORV::modedo, "modedo", QT_TRANSLATE_NOOP("TFormQORV", "64bit(&D)"), Format::Binary64,
     &TFormQORV::modedoClick, QT_TRANSLATE_NOOP("TFormQORV", "binary64 倍精度"),
     QT_TRANSLATE_NOOP("TFormQORV", "64ビットの倍精度 (IEEE 754 binary64) で変換します")},
    {&TFormQORV::modeex, "modeex", QT_TRANSLATE_NOOP("TFormQORV", "80bit(&X)"), Format::X87Extended,
     &TFormQORV::modeexClick, QT_TRANSLATE_NOOP("TFormQORV", "x87 拡張倍精度"),
     QT_TRANSLATE_NOOP("TFormQORV", "x87 の80ビット拡張倍精度で変換します")},
    {&TFormQORV::modequ, "modequ", QT_TRANSLATE_NOOP("TFormQORV", "128bit(&Q)"), Format::Binary128,
     &TFormQORV::modequClick, QT_TRANSLATE_NOOP("TFormQORV", "binary128 4倍精度"),
     QT_TRANSLATE_NOOP("TFormQORV", "128ビットの4倍精度 (IEEE 754 binary128) で変換します")},
}};

// The longest decimal text the format's values give (the negative largest finite value, in
// exponential form in the wide formats), every digit the widest one of the field's font.
QString widestDecimalText(Format format, QChar widestDigit) {
    // All ones but the exponent field's lowest bit: the sign set, the largest exponent of
    // finite values, every significand bit set (x87's integer bit among them).
    const std::string ones(static_cast<size_t>(conversion::HexDigits(format)), 'F');
    const std::optional<std::string> largest = conversion::FlipBitOfHex(
        ones, format, conversion::TotalBits(format) - 1 - conversion::Facts(format).exponentBits);
    const std::optional<std::string> text =
        largest ? conversion::DecimalFromHex(*largest, format) : std::nullopt;
    QString widest = QString::fromStdString(text.value_or(std::string()));
    for (QChar &c : widest) {
        if (c.isDigit()) c = widestDigit;
    }
    return widest.toUpper();
}

// The edit menu and the context menu hold the same commands under twin names.
struct EditCommand {
    QAction *TFormQORV::*editMenuItem;
    QAction *TFormQORV::*popupItem;
    const char *editMenuName;
    const char *popupName;
    const char *caption;  // nullptr: a separator
    int shortcut;         // 0: none
    void (TFormQORV::*handler)();
    const char *description;  // what the item does, for screen readers
};

const std::array<EditCommand, 9> editCommands{{
    {&TFormQORV::Undo1, &TFormQORV::Undo2, "Undo1", "Undo2",
     QT_TRANSLATE_NOOP("TFormQORV", "元に戻す(&U)"), (Qt::CTRL | Qt::Key_Z).toCombined(),
     &TFormQORV::Undo1Click, QT_TRANSLATE_NOOP("TFormQORV", "欄の最後の変更を元に戻します")},
    {&TFormQORV::N8, &TFormQORV::N10, "N8", "N10", nullptr, 0, nullptr, nullptr},
    {&TFormQORV::Cut1, &TFormQORV::Cut2, "Cut1", "Cut2",
     QT_TRANSLATE_NOOP("TFormQORV", "切り取り(&T)"), (Qt::CTRL | Qt::Key_X).toCombined(),
     &TFormQORV::Cut1Click,
     QT_TRANSLATE_NOOP("TFormQORV", "選択した文字列をクリップボードに移します")},
    {&TFormQORV::Copy1, &TFormQORV::Copy2, "Copy1", "Copy2",
     QT_TRANSLATE_NOOP("TFormQORV", "コピー(&C)"), (Qt::CTRL | Qt::Key_C).toCombined(),
     &TFormQORV::Copy1Click,
     QT_TRANSLATE_NOOP("TFormQORV", "選択した文字列をクリップボードにコピーします")},
    {&TFormQORV::Paste1, &TFormQORV::Paste2, "Paste1", "Paste2",
     QT_TRANSLATE_NOOP("TFormQORV", "貼り付け(&P)"), (Qt::CTRL | Qt::Key_V).toCombined(),
     &TFormQORV::Paste1Click,
     QT_TRANSLATE_NOOP("TFormQORV", "クリップボードの文字列を欄に貼り付けます")},
    {&TFormQORV::PasteSpecial1, &TFormQORV::PasteSpecial2, "PasteSpecial1", "PasteSpecial2",
     QT_TRANSLATE_NOOP("TFormQORV", "反転して貼り付け(&H)"), 0, &TFormQORV::PasteSpecial1Click,
     QT_TRANSLATE_NOOP("TFormQORV",
                       "メモリ順のバイト列をバイト順を戻して16進数の欄に貼り付けます")},
    {&TFormQORV::Delete1, &TFormQORV::Delete2, "Delete1", "Delete2",
     QT_TRANSLATE_NOOP("TFormQORV", "削除(&D)"), 0, &TFormQORV::Delete1Click,
     QT_TRANSLATE_NOOP("TFormQORV", "選択した文字列を削除します")},
    {&TFormQORV::N9, &TFormQORV::N11, "N9", "N11", nullptr, 0, nullptr, nullptr},
    {&TFormQORV::SelectAll1, &TFormQORV::SelectAll2, "SelectAll1", "SelectAll2",
     QT_TRANSLATE_NOOP("TFormQORV", "すべて選択(&A)"), 0, &TFormQORV::SelectAll1Click,
     QT_TRANSLATE_NOOP("TFormQORV", "欄の文字列をすべて選択します")},
}};

// The copy-as submenu's items, in menu order: each writes the hex field's pattern one way.
using CopyAsText = std::optional<std::string> (*)(std::string_view hex, Format format);

std::optional<std::string> literalText(std::string_view hex, Format format) {
    const std::optional<std::string> shortest = conversion::ShortestDecimalFromHex(hex, format);
    return shortest ? conversion::CLiteralText(*shortest, format) : std::nullopt;
}

struct CopyAsItem {
    const char *name;
    const char *caption;
    CopyAsText text;
    const char *description;  // what the item copies, for screen readers
};

const std::array<CopyAsItem, 7> copyAsItems{{
    {"copyAsHex", QT_TRANSLATE_NOOP("TFormQORV", "0x付きの16進数(&X)"), conversion::HexNumberText,
     QT_TRANSLATE_NOOP("TFormQORV", "パターンを 0x 付きの16進数でコピーします")},
    {"copyAsMemory", QT_TRANSLATE_NOOP("TFormQORV", "メモリ順のバイト(&M)"),
     conversion::MemoryOrderText,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトをメモリ順（下位バイトから）でコピーします")},
    {"copyAsBigEndian", QT_TRANSLATE_NOOP("TFormQORV", "ビッグエンディアンのバイト(&B)"),
     conversion::BigEndianText,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを上位バイトからコピーします")},
    {"copyAsCArray", QT_TRANSLATE_NOOP("TFormQORV", "C の配列(&A)"), conversion::CArrayText,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを C の配列の初期化子としてコピーします")},
    {"copyAsPython", QT_TRANSLATE_NOOP("TFormQORV", "Python の bytes(&P)"),
     conversion::PythonBytesText,
     QT_TRANSLATE_NOOP("TFormQORV", "バイトを Python の bytes リテラルとしてコピーします")},
    {"copyAsLiteral", QT_TRANSLATE_NOOP("TFormQORV", "C/C++ のリテラル(&L)"), literalText,
     QT_TRANSLATE_NOOP("TFormQORV", "値を C/C++ の浮動小数点リテラルとしてコピーします")},
    {"copyAsShortest", QT_TRANSLATE_NOOP("TFormQORV", "最短の10進数(&S)"),
     conversion::ShortestDecimalFromHex,
     QT_TRANSLATE_NOOP("TFormQORV", "同じ値に読み戻せる最短の10進数をコピーします")},
}};

// The window's own text (Japanese) in the application's language.
QString translated(const char *caption) {
    return QCoreApplication::translate("TFormQORV", caption);
}

// The text of the copy-as item of that objectName, from either table; nullptr for none.
CopyAsText copyAsText(const QString &name) {
    for (const CopyAsItem &entry : copyAsItems)
        if (name == QLatin1String(entry.name)) return entry.text;
    for (const byte_order_menu::CopyAsOrderItem &entry : byte_order_menu::kCopyAsOrderItems)
        if (name == QLatin1String(entry.name)) return entry.text;
    return nullptr;
}

const CopyAsItem *copyAsItem(const QString &name) {
    const auto found = std::find_if(
        copyAsItems.begin(), copyAsItems.end(),
        [&name](const CopyAsItem &entry) { return name == QLatin1String(entry.name); });
    return found == copyAsItems.end() ? nullptr : &*found;
}

QLabel *addLabel(QWidget *parent, const char *name, const QRect &geometry, const QFont &font) {
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    widgets::setTextColour(label, widgets::white);
    return label;
}

TextField *addField(QWidget *parent, const char *name, const QRect &geometry, const QFont &font) {
    auto *field = new TextField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    field->setFont(font);
    field->setUpperCase(true);
    return field;
}

}  // namespace

TFormQORV::TFormQORV(QWidget *parent) : QMainWindow(parent) {
    buildWindow();
    buildFields();
    buildSettingsMenu();
    buildEditMenu();
    buildPopupMenu();
    connectHandlers();
    connectInspector();
    retranslateUi();
    loadOptions();
    applyLanguage();
    applyDetail();
    applyStayOnTop();
    decimalSeparator_ = widgets::systemDecimalSeparator().toStdString();
    centreOnScreen();
    Edit1->setFocus();
}

TFormQORV::~TFormQORV() = default;

void TFormQORV::buildWindow() {
    setObjectName(QStringLiteral("FormQORV"));
    setWindowTitle(QStringLiteral("Tamsel"));
    // A single border: minimise and close, no maximise; the size is fixed below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientSize);
    client->setFont(
        widgets::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, widgets::Pitch::Proportional));
    widgets::setBackground(client, widgets::navy);
    setCentralWidget(client);
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormQORV::buildFields() {
    QWidget *client = centralWidget();
    const QFont font =
        widgets::japaneseFont(QStringLiteral("ＭＳ ゴシック"), 16, widgets::Pitch::Fixed);
    Label1 = addLabel(client, "Label1", {16, 19, labelWidth, 16}, font);
    Label2 = addLabel(client, "Label2", {16, 51, labelWidth, 16}, font);
    Label3 = addLabel(client, "Label3", {16, 83, labelWidth, 16}, font);
    // The format's name, small, in the free space under the binary field.
    Label4 = addLabel(
        client, "Label4", {fieldLeft, 105, formFieldWidth, 14},
        widgets::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 10, widgets::Pitch::Proportional));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1 = addField(client, "Edit1", {fieldLeft, 16, formFieldWidth, 24}, font);
    // Written from the hex field, a long value keeps its exponent in view.
    Edit1->setElidedWhenUnfocused(true);
    Edit2 = addField(client, "Edit2", {fieldLeft, 48, formFieldWidth, 24}, font);
    Edit2->setMaxInputLength(conversion::HexDigits(Format::Binary32));
    Edit3 = addField(client, "Edit3", {fieldLeft, 80, formFieldWidth, 24}, font);
    Edit3->setReadOnly(true);
    widgets::setButtonFaceBackground(Edit3);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
}

void TFormQORV::buildSettingsMenu() {
    N1 = new widgets::Menu(QString(), "N1", this);
    MainMenu1->addMenu(N1);
    ontop1 = widgets::addMenuItem(N1, "ontop1", QString(), [this] { ontop1Click(); });
    widgets::makeCheckItem(ontop1, true);
    space1 = widgets::addMenuItem(N1, "space1", QString(), [this] { space1Click(); });
    widgets::makeCheckItem(space1, false);
    detail1 = widgets::addMenuItem(N1, "detail1", QString(), [this] { detail1Click(); });
    widgets::makeCheckItem(detail1, false);
    N6 = widgets::addSeparatorItem(N1, "N6");
    for (const FormatItem &entry : formatItems) {
        QAction *item = widgets::addMenuItem(
            N1, entry.name, QString(), [this, handler = entry.handler] { (this->*handler)(); });
        widgets::makeRadioItem(item, 1, entry.format == Format::Binary32);
        this->*entry.item = item;
    }
    smallFormatItems_ =
        widgets::addSmallFormatsMenu(N1, 1, [this](Format chosen) { SetWidthMode(chosen); });
    Order1 = byte_order_menu::AddByteOrderMenu(N1, [this](ByteOrder order) { orderClick(order); });
    N12 = widgets::addSeparatorItem(N1, "N12");
    Language1 = widgets::addLanguageMenu(
        N1, "Language1", 2, [this](settings::Language chosen) { SetLanguage(chosen); });
    langJa = widgets::languageItem(Language1, settings::Language::Japanese);
    langEn = widgets::languageItem(Language1, settings::Language::English);
}

void TFormQORV::buildEditMenu() {
    N7 = new widgets::Menu(QString(), "N7", this);
    MainMenu1->addMenu(N7);
    N7->setPopupHandler([this](widgets::PopupReason) { N7Click(); });
    for (const EditCommand &command : editCommands) {
        if (command.caption == nullptr) {
            this->*command.editMenuItem = widgets::addSeparatorItem(N7, command.editMenuName);
            continue;
        }
        this->*command.editMenuItem = widgets::addMenuItem(
            N7, command.editMenuName, QString(),
            [this, handler = command.handler] { (this->*handler)(); },
            QKeySequence(command.shortcut));
    }
    CopyAs1 = new widgets::Menu(QString(), "CopyAs1", N7);
    buildCopyAsMenu(CopyAs1, Paste1);
}

void TFormQORV::buildCopyAsMenu(widgets::Menu *menu, QAction *before) {
    for (const CopyAsItem &entry : copyAsItems) {
        widgets::addMenuItem(menu, entry.name, QString(),
                             [this, name = QString::fromLatin1(entry.name)] { CopyAsClick(name); });
    }
    byte_order_menu::AddCopyAsItems(menu, [this](const QString &name) { CopyAsClick(name); });
    menu->menuAction()->setObjectName(menu->objectName());
    qobject_cast<QMenu *>(menu->parent())->insertMenu(before, menu);
}

void TFormQORV::buildPopupMenu() {
    PopupMenu1 = new widgets::Menu(QString(), "PopupMenu1", this);
    // Before a chord (Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V) the enabling does not ask the clipboard.
    PopupMenu1->setPopupHandler([this](widgets::PopupReason reason) {
        if (reason == widgets::PopupReason::Showing) {
            N7Click();
        } else {
            enableEditItems(false);
        }
    });
    for (const EditCommand &command : editCommands) {
        QAction *twin = this->*command.editMenuItem;
        this->*command.popupItem =
            twin->isSeparator()
                ? widgets::addSeparatorItem(PopupMenu1, command.popupName)
                : widgets::addMenuItem(
                      PopupMenu1, command.popupName, QString(),
                      [this, handler = command.handler] { (this->*handler)(); }, twin->shortcut());
    }
    CopyAs2 = new widgets::Menu(QString(), "CopyAs2", PopupMenu1);
    buildCopyAsMenu(CopyAs2, Paste2);
    for (TextField *field : {Edit1, Edit2, Edit3}) field->setContextMenu(PopupMenu1);
}

void TFormQORV::connectHandlers() {
    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { widgets::runGuarded([this] { Edit1Change(); }); });
    connect(Edit2, &QLineEdit::textChanged, this,
            [this] { widgets::runGuarded([this] { Edit2Change(); }); });
    for (TextField *field : {Edit1, Edit2}) {
        connect(field, &TextField::pasteRefused, this, [this, field] { showPasteRefused(field); });
    }
    // A pattern pasted into the hex field goes in whole or not at all, never cut into another.
    Edit2->setPasteReader(
        [this](const QString &line, qsizetype kept) { return readPastedPattern(line, kept); });
    connect(Edit2, &TextField::pasteNotRead, this,
            [this](const QString &reason) { widgets::showNote(Edit2, reason); });
    connect(&ApplicationEvents1, &help::ApplicationEvents::message, this,
            [this](QObject *receiver, QEvent *event) {
                widgets::runGuarded([&] { ApplicationEvents1Message(receiver, event); });
            });
    widgets::openFirstMenuOnF10(MainMenu1);
    // The options are also kept when the session ends or the application quits without the
    // window being closed; saveOptionsOnce() makes that one save per run at most.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    connect(application, &QGuiApplication::commitDataRequest, this,
            [this] { widgets::runGuarded([this] { saveOptionsOnce(false); }); });
    connect(application, &QCoreApplication::aboutToQuit, this,
            [this] { widgets::runGuarded([this] { saveOptionsOnce(false); }); });
}

void TFormQORV::loadOptions() {
    const std::optional<settings::SettingsPlaces> places = settingsPlaces();
    if (!places) {
        widgets::showErrorBox(this, settings::UnusableExecutablePathMessage());
        return;  // the menus keep their defaults
    }
    const settings::Options options = settings::LoadSettings(*places);
    ontop1->setChecked(options.onTop);
    space1->setChecked(options.spaced);
    detail1->setChecked(options.detail);
    widgets::checkRadioItem(widgets::languageItem(Language1, options.language));
    widgets::checkRadioItem(formatItem(options.format));
    byte_order_menu::CheckOrder(*Order1, options.byteOrder);
    Edit2->setMaxInputLength(conversion::HexDigits(options.format));
    fitWidthToFormat(options.format);
}

// The message to show when the save failed. Nothing is written where the executable's name
// cannot be used (the user was told at start).
std::optional<QString> TFormQORV::saveOptions() {
    const std::optional<settings::SettingsPlaces> places = settingsPlaces();
    if (!places) return std::nullopt;
    const settings::Options options{
        ontop1->isChecked(),  space1->isChecked(), format().value_or(Format::Binary32),
        detail1->isChecked(), language(),          byteOrder()};
    return settings::SaveSettings(*places, options);
}

void TFormQORV::saveOptionsOnce(bool reportFailure) {
    if (optionsSaved_) return;
    optionsSaved_ = true;
    const std::optional<QString> failure = saveOptions();
    if (failure && reportFailure) widgets::showErrorBox(this, *failure);
}

std::optional<settings::SettingsPlaces> TFormQORV::settingsPlaces() const {
    const std::optional<QString> executable = settings::ExecutablePath();
    if (!executable) return std::nullopt;
    return settings::SettingsPlacesFor(*executable);
}

void TFormQORV::applyStayOnTop() {
    const bool visible = isVisible();
    QWidget *const focused = focusWidget();
    setWindowFlag(Qt::WindowStaysOnTopHint, ontop1->isChecked());
    if (!visible) return;
    help::KeepHelpViewerInSight(*this);
    // Changing a shown window's flags hides it and makes a new native window: show it again,
    // active, with the focus back in the field that had it.
    show();
    if (focused != nullptr) focused->setFocus(Qt::ActiveWindowFocusReason);
    // The new native window can take the keyboard only once the system has mapped it.
    QTimer::singleShot(0, this, [this] { activateWindow(); });
}

void TFormQORV::centreOnScreen() {
    adjustSize();
    move(screen()->geometry().center() - rect().center());
}

// ---- Field synchronisation ----

std::optional<Format> TFormQORV::format() const {
    for (const FormatItem &entry : formatItems) {
        if ((this->*entry.item)->isChecked()) return entry.format;
    }
    for (const auto &[item, itemFormat] : smallFormatItems_) {
        if (item->isChecked()) return itemFormat;
    }
    return std::nullopt;
}

ByteOrder TFormQORV::byteOrder() const { return byte_order_menu::CheckedOrder(*Order1); }

QAction *TFormQORV::formatItem(Format wanted) const {
    const auto found =
        std::find_if(formatItems.begin(), formatItems.end(),
                     [wanted](const FormatItem &entry) { return entry.format == wanted; });
    if (found != formatItems.end()) return this->*found->item;
    const auto small = std::find_if(
        smallFormatItems_.begin(), smallFormatItems_.end(),
        [wanted](const widgets::FormatChoice &entry) { return entry.second == wanted; });
    return small->first;
}

void TFormQORV::Edit1Change() {
    if (!Edit1->hasKeyboardFocus()) return;
    const std::optional<Format> shown = format();
    if (!shown) return;
    const conversion::DecimalReading reading =
        conversion::ReadDecimal(Edit1->text().toStdString(), *shown,
                                {decimalSeparator_, conversion::DecimalGrammar::Typing});
    showDerived(Edit2, reading.Read() ? std::optional(reading.hex) : std::nullopt, reading.hex,
                *shown);
    sayWhy(Edit1, widgets::decimalFailureWords(reading.failure, *shown));
}

void TFormQORV::Edit2Change() {
    if (!Edit2->hasKeyboardFocus()) return;
    const std::optional<Format> shown = format();
    if (!shown) return;
    const std::string hex = Edit2->text().toStdString();
    showDerived(Edit1, conversion::DecimalFromHex(hex, *shown), hex, *shown);
    sayWhy(Edit2, widgets::reasonWords(conversion::TypedHexReason(hex, *shown)));
}

// The reason a field's text gives no value goes under the field, as the notes of the paste
// commands do; a text that is merely incomplete, or a value, has none and hides it.
void TFormQORV::sayWhy(TextField *field, const QString &reason) {
    if (reason.isEmpty())
        widgets::hideNote(field);
    else
        widgets::showNote(field, reason);
}

void TFormQORV::showDerived(TextField *derived, const std::optional<std::string> &derivedText,
                            const std::string &hex, Format shown) {
    if (!derivedText) {
        derived->setFieldText(QString());
        Edit3->setFieldText(QString());
        return;
    }
    derived->setFieldText(QString::fromStdString(*derivedText));
    Edit3->setFieldText(QString::fromStdString(
        conversion::BinaryFromHex(hex, shown, byteOrder(), space1->isChecked())));
}

void TFormQORV::SetWidthMode(Format chosen) {
    const std::optional<Format> before = format();
    widgets::checkRadioItem(formatItem(chosen));
    if (before == chosen) return;  // that format was on already: the fields keep their texts
    Edit2->setMaxInputLength(conversion::HexDigits(chosen));
    fitWidthToFormat(chosen);
    for (TextField *field : {Edit1, Edit2, Edit3}) field->setFieldText(QString());
}

void TFormQORV::fitWidthToFormat(Format shown) {
    const int fieldWidth = fieldWidthFor(shown);
    for (TextField *field : {Edit1, Edit2, Edit3}) field->resize(fieldWidth, field->height());
    Label4->resize(fieldWidth, Label4->height());
    showFormatName(shown);
    centralWidget()->setFixedWidth(clientSize.width() + fieldWidth - formFieldWidth);
    fitClientToInspector();
    // The window takes its new size now, not at the next turn of the event loop.
    layout()->activate();
    keepOnScreen();
}

int TFormQORV::fieldWidthFor(Format shown) const {
    if (conversion::ByteCount(shown) <= conversion::ByteCount(Format::Binary64))
        return formFieldWidth;
    // Room for the widest pattern text and the widest decimal text the format can show: every
    // digit the widest one.
    const QChar digit = widgets::widestCharacter(*Edit2, u"0123456789ABCDEF");
    const std::string hex(static_cast<size_t>(conversion::HexDigits(shown)), digit.toLatin1());
    const std::string spacedBytes = conversion::BinaryFromHex(hex, shown, true);
    const QString decimal =
        widestDecimalText(shown, widgets::widestCharacter(*Edit1, u"0123456789"));
    return std::max({formFieldWidth,
                     widgets::fieldWidthShowing(*Edit2, QString::fromStdString(hex)),
                     widgets::fieldWidthShowing(*Edit3, QString::fromStdString(spacedBytes)),
                     widgets::fieldWidthShowing(*Edit1, decimal)});
}

// A window that has just grown to the right or downward past the screen's edge moves back
// onto it, never past its left or top edge.
void TFormQORV::keepOnScreen() {
    if (!isVisible()) return;  // placed when it is first shown
    const QRect available = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint topLeft = frame.topLeft();
    if (frame.right() > available.right())
        topLeft.setX(std::max(available.left(), available.right() + 1 - frame.width()));
    if (frame.bottom() > available.bottom())
        topLeft.setY(std::max(available.top(), available.bottom() + 1 - frame.height()));
    if (topLeft != frame.topLeft()) move(topLeft);
}

// ---- Settings menu ----

void TFormQORV::ontop1Click() {
    widgets::toggleChecked(ontop1);
    applyStayOnTop();
}

void TFormQORV::space1Click() {
    widgets::toggleChecked(space1);
    // The bytes shown are shown again at once in the new form: the same bytes, read back from
    // the binary field itself, with or without spaces.
    const std::optional<Format> shown = format();
    if (!shown || Edit3->text().isEmpty()) return;
    const ByteOrder order = byteOrder();
    const std::string hex = conversion::ReverseHexBytes(Edit3->text().toStdString(), *shown, order);
    Edit3->setFieldText(
        QString::fromStdString(conversion::BinaryFromHex(hex, *shown, order, space1->isChecked())));
}

void TFormQORV::orderClick(ByteOrder order) {
    const ByteOrder before = byteOrder();
    byte_order_menu::CheckOrder(*Order1, order);
    if (Inspector1 != nullptr) Inspector1->setByteOrder(order);
    const std::optional<Format> shown = format();
    if (!shown || Edit3->text().isEmpty()) return;
    const std::string hex =
        conversion::ReverseHexBytes(Edit3->text().toStdString(), *shown, before);
    Edit3->setFieldText(
        QString::fromStdString(conversion::BinaryFromHex(hex, *shown, order, space1->isChecked())));
}

void TFormQORV::modehaClick() { SetWidthMode(Format::Binary16); }

void TFormQORV::modebfClick() { SetWidthMode(Format::BFloat16); }

void TFormQORV::modeflClick() { SetWidthMode(Format::Binary32); }

void TFormQORV::modedoClick() { SetWidthMode(Format::Binary64); }

void TFormQORV::modeexClick() { SetWidthMode(Format::X87Extended); }

void TFormQORV::modequClick() { SetWidthMode(Format::Binary128); }

// ---- Language ----

void TFormQORV::SetLanguage(settings::Language chosen) {
    widgets::checkRadioItem(widgets::languageItem(Language1, chosen));
    applyLanguage();
}

settings::Language TFormQORV::language() const {
    return langEn->isChecked() ? settings::Language::English : settings::Language::Japanese;
}

// The checked item's language for the whole application; Japanese again when the English
// translation cannot be loaded.
void TFormQORV::applyLanguage() {
    if (!widgets::setLanguage(language())) {
        widgets::checkRadioItem(langJa);
        widgets::setLanguage(settings::Language::Japanese);
    }
}

// Every text of the window in the application's language. Only texts: the fields' texts, their
// undo and the focus stay as they are.
void TFormQORV::retranslateUi() {
    retranslateFieldTexts();
    N1->setTitle(tr("設定(&O)"));
    ontop1->setText(tr("常に前面に表示(&T)"));
    space1->setText(tr("バイナリ表示はスペース区切(&S)"));
    detail1->setText(tr("詳細表示(&I)"));
    for (const FormatItem &entry : formatItems)
        (this->*entry.item)->setText(translated(entry.caption));
    N7->setTitle(tr("編集(&E)"));
    for (const EditCommand &command : editCommands) {
        if (command.caption == nullptr) continue;
        for (QAction *item : {this->*command.editMenuItem, this->*command.popupItem})
            item->setText(translated(command.caption));
    }
    for (widgets::Menu *menu : {CopyAs1, CopyAs2}) {
        menu->setTitle(tr("形式を指定してコピー(&F)"));
        for (QAction *item : menu->actions()) {
            if (const CopyAsItem *entry = copyAsItem(item->objectName()))
                item->setText(translated(entry->caption));
        }
    }
    widgets::retranslateSmallFormatsMenu(N1);
    byte_order_menu::Retranslate(*Order1, {CopyAs1, CopyAs2});
    widgets::retranslateLanguageMenu(Language1);
    describeMenuItems();
}

// What each item of the window's menus does, for screen readers, from the menus' tables.
void TFormQORV::describeMenuItems() {
    using widgets::setItemDescription;
    setItemDescription(N1->menuAction(), tr("表示と変換する形式の設定"));
    setItemDescription(ontop1, tr("ウィンドウをほかのウィンドウより常に前に表示します"));
    setItemDescription(space1, tr("バイナリの欄のバイトをスペースで区切って表示します"));
    setItemDescription(detail1, tr("欄の下に詳細パネル（ビット、値の分類、誤差など）を表示します"));
    for (const FormatItem &entry : formatItems)
        setItemDescription(this->*entry.item, translated(entry.description));
    setItemDescription(N7->menuAction(), tr("フォーカスのある欄を編集するコマンド"));
    for (const EditCommand &command : editCommands) {
        if (command.caption == nullptr) continue;
        for (QAction *item : {this->*command.editMenuItem, this->*command.popupItem})
            setItemDescription(item, translated(command.description));
    }
    for (widgets::Menu *menu : {CopyAs1, CopyAs2}) {
        setItemDescription(menu->menuAction(),
                           tr("16進数の欄のパターンを、コードやツールの書き方でコピーします"));
        for (QAction *item : menu->actions()) {
            if (const CopyAsItem *entry = copyAsItem(item->objectName()))
                setItemDescription(item, translated(entry->description));
        }
    }
}

// The labels' captions, wide enough for a longer caption than the form's, and the fields'
// names for screen readers.
void TFormQORV::retranslateFieldTexts() {
    const std::array<std::pair<QLabel *, TextField *>, 3> rows{
        {{Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}}};
    Label1->setText(tr("10進数"));
    Label2->setText(tr("16進数"));
    Label3->setText(tr("Binary"));
    if (const std::optional<Format> shown = format()) showFormatName(*shown);
    Edit1->setAccessibleDescription(tr("10進数の値。入力すると16進数とバイナリが変わります"));
    Edit2->setAccessibleDescription(
        tr("ビットパターンの16進数（上位桁から）。入力すると10進数とバイナリが変わります"));
    Edit3->setAccessibleDescription(tr("メモリ上のバイト順（下位バイトから）。読み取り専用です"));
    for (const auto &[label, field] : rows) {
        label->resize(std::clamp(label->sizeHint().width(), labelWidth, fieldLeft - label->x()),
                      label->height());
        field->setAccessibleName(label->text());
    }
}

// The six formats by their names and precision; the small ones by the name their users know
// ("float8_e4m3fn"), which is the same in every language.
void TFormQORV::showFormatName(Format shown) {
    const auto item =
        std::find_if(formatItems.begin(), formatItems.end(),
                     [shown](const FormatItem &entry) { return entry.format == shown; });
    Label4->setText(item != formatItems.end() ? tr(item->shownName)
                                              : QString::fromUtf8(conversion::Facts(shown).name));
}

// ---- Inspector panel ----

void TFormQORV::connectInspector() {
    // After the fields' own handlers: the panel shows what they have just written. A change of
    // format with the fields already empty writes nothing, so the format items count too.
    for (TextField *field : {Edit1, Edit2}) {
        connect(field, &QLineEdit::textChanged, this,
                [this] { widgets::runGuarded([this] { showInInspector(); }); });
    }
    for (const FormatItem &entry : formatItems) {
        connect(this->*entry.item, &QAction::toggled, this,
                [this] { widgets::runGuarded([this] { showInInspector(); }); });
    }
    for (const auto &[item, itemFormat] : smallFormatItems_) {
        connect(item, &QAction::toggled, this,
                [this] { widgets::runGuarded([this] { showInInspector(); }); });
    }
    // The steps work with the panel shown or not: they belong to the hexadecimal field.
    const std::pair<QKeyCombination, std::pair<bool, std::uint64_t>> steps[] = {
        {Qt::CTRL | Qt::Key_Up, {true, 1}},
        {Qt::CTRL | Qt::Key_Down, {false, 1}},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Up, {true, conversion::kLongStep}},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Down, {false, conversion::kLongStep}},
    };
    for (const auto &[chord, step] : steps) {
        widgets::onKeyChord(Edit2, chord,
                            [this, step] { Edit2StepPattern(step.first, step.second); });
    }
}

void TFormQORV::detail1Click() {
    widgets::toggleChecked(detail1);
    applyDetail();
}

// Off, the panel is hidden and the window has its own size again; on, the window grows
// downward by the panel.
void TFormQORV::applyDetail() {
    if (detail1->isChecked() && Inspector1 == nullptr) {
        Inspector1 = new inspector::InspectorPanel(centralWidget());
        Inspector1->setObjectName(QStringLiteral("Inspector1"));
        Inspector1->move(0, clientSize.height());
        connect(Inspector1, &inspector::InspectorPanel::patternWanted, this,
                [this](const QString &hex) {
                    widgets::runGuarded([this, &hex] { Inspector1PatternWanted(hex); });
                });
    }
    if (Inspector1 == nullptr) return;
    Inspector1->setVisible(detail1->isChecked());
    showInInspector();
    fitClientToInspector();
}

void TFormQORV::showInInspector() {
    if (Inspector1 == nullptr || !detail1->isChecked()) return;
    const std::optional<conversion::Format> shownFormat = format();
    if (!shownFormat) return;
    Inspector1->setByteOrder(byteOrder());
    // The difference from a typed text means something only while the decimal field is the
    // one being edited.
    std::optional<QString> typed;
    if (Edit1->hasKeyboardFocus()) typed = Edit1->text();
    Inspector1->showPattern(Edit2->text(), *shownFormat, typed,
                            QString::fromStdString(decimalSeparator_));
    fitClientToInspector();
}

// The panel spans the client area's width (wider in the 80- and 128-bit formats); the client
// area is as much taller as the panel is high.
void TFormQORV::fitClientToInspector() {
    QWidget *client = centralWidget();
    const bool shown = Inspector1 != nullptr && detail1->isChecked();
    if (shown && Inspector1->width() != client->width()) Inspector1->setPanelWidth(client->width());
    const int height = clientSize.height() + (shown ? Inspector1->height() : 0);
    if (client->height() == height) return;
    client->setFixedHeight(height);
    layout()->activate();  // the window takes its new size now, not at the next event
    keepOnScreen();
}

void TFormQORV::Inspector1PatternWanted(const QString &hex) {
    showPatternAsTyped(hex.toStdString());
}

void TFormQORV::Edit2StepPattern(bool up, std::uint64_t steps) {
    const std::optional<conversion::Format> current = format();
    if (!current) return;
    const std::string hex = Edit2->text().toStdString();
    const std::optional<std::string> next = up ? conversion::NextUpFromHex(hex, *current, steps)
                                               : conversion::NextDownFromHex(hex, *current, steps);
    if (next) showPatternAsTyped(*next);
}

void TFormQORV::showPatternAsTyped(const std::string &hex) {
    const std::optional<Format> shown = format();
    if (!shown) return;
    // An edit of the field as a paste over all of it would be: undo takes it back. With the
    // focus in the hexadecimal field its own handler writes the others; from the panel it stops
    // at its focus guard, and the others are written here.
    Edit2->pasteText(QString::fromStdString(hex), TextField::Paste::OverAll);
    showDerived(Edit1, conversion::DecimalFromHex(hex, *shown), hex, *shown);
}

// ---- Edit commands ----

TextField *TFormQORV::focusedField() const {
    for (TextField *field : {Edit1, Edit2, Edit3}) {
        if (field->hasKeyboardFocus()) return field;
    }
    return nullptr;
}

void TFormQORV::N7Click() { enableEditItems(true); }

void TFormQORV::enableEditItems(bool askClipboard) {
    if (const TextField *field = focusedField()) enableEditItemsFor(*field, askClipboard);
    copyEditStatesToPopup();
    for (widgets::Menu *menu : {CopyAs1, CopyAs2}) enableCopyAsItems(menu);
}

void TFormQORV::enableCopyAsItems(widgets::Menu *menu) {
    const std::optional<Format> shown = format();
    const std::string hex = Edit2->text().toStdString();
    const bool whole = shown && conversion::HexNumberText(hex, *shown).has_value();
    menu->menuAction()->setEnabled(whole);
    for (QAction *item : menu->actions()) {
        const CopyAsText text = copyAsText(item->objectName());
        item->setEnabled(whole && text != nullptr && text(hex, *shown).has_value());
    }
}

void TFormQORV::enableEditItemsFor(const TextField &field, bool askClipboard) {
    const bool editable = !field.isReadOnly();
    const bool selected = field.hasSelectedText();
    Undo1->setEnabled(editable && field.isUndoAvailable());
    Cut1->setEnabled(editable && selected);
    Copy1->setEnabled(selected);
    Delete1->setEnabled(editable && selected);
    SelectAll1->setEnabled(!field.text().isEmpty());
    // The clipboard's owner may take seconds to answer, or never: only the paste items need
    // it, and unasked they stay enabled for their commands, which ask once.
    const bool pasteable = editable && (!askClipboard || widgets::clipboardHoldsText());
    Paste1->setEnabled(pasteable);
    PasteSpecial1->setEnabled(&field == Edit2 && pasteable);
}

void TFormQORV::copyEditStatesToPopup() {
    for (const EditCommand &command : editCommands) {
        (this->*command.popupItem)->setEnabled((this->*command.editMenuItem)->isEnabled());
    }
}

void TFormQORV::Undo1Click() {
    if (TextField *field = focusedField()) field->undo();
}

void TFormQORV::Cut1Click() {
    if (TextField *field = focusedField()) field->cutSelection();
}

void TFormQORV::Copy1Click() {
    if (TextField *field = focusedField()) field->copy();
}

void TFormQORV::Paste1Click() {
    TextField *field = focusedField();
    if (field == nullptr || field->isReadOnly()) return;
    if (const std::optional<QString> text = widgets::clipboardText()) {
        field->pasteText(*text, TextField::Paste::OverAll);
    }
}

void TFormQORV::PasteSpecial1Click() {
    const std::optional<QString> text = widgets::clipboardText();
    if (!text) return;
    // Set from code, yet a paste: one too long for the field is refused whole, never cut.
    if (text->size() > TextField::capacity) {
        showPasteRefused(Edit2);
        return;
    }
    const std::optional<Format> shown = format();
    if (!shown) {
        Edit2->setFieldText(*text);
        return;
    }
    const conversion::DumpReading reading =
        conversion::ReadDump(text->toStdString(), *shown, byteOrder());
    if (reading.Read()) {
        Edit2->setFieldText(QString::fromStdString(reading.hex));
        return;
    }
    // Not a value: the text goes in as it is, as it always did, and the note says why.
    Edit2->setFieldText(*text);
    widgets::showNote(Edit2, widgets::reasonWords(reading.why));
}

TextField::PasteReading TFormQORV::readPastedPattern(const QString &line, qsizetype kept) const {
    const std::optional<Format> shown = format();
    if (!shown) return {line, {}};
    const conversion::PastedHex reading =
        conversion::ReadPastedHex(line.toStdString(), *shown, static_cast<int>(kept));
    if (!reading.Read()) return {std::nullopt, widgets::reasonWords(reading.why)};
    return {QString::fromStdString(reading.digits), {}};
}

void TFormQORV::showPasteRefused(TextField *field) {
    widgets::showNote(field,
                      tr("貼り付ける文字列が長すぎます（最大 %1 文字）").arg(TextField::capacity));
}

void TFormQORV::CopyAsClick(const QString &item) {
    const CopyAsText copied = copyAsText(item);
    const std::optional<Format> shown = format();
    if (copied == nullptr || !shown) return;
    if (const std::optional<std::string> text = copied(Edit2->text().toStdString(), *shown)) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
    }
}

void TFormQORV::Delete1Click() {
    if (TextField *field = focusedField()) field->deleteSelection();
}

void TFormQORV::SelectAll1Click() {
    if (TextField *field = focusedField()) field->selectAll();
}

// ---- Window events ----

bool TFormQORV::FormClose() {
    if (optionsSaved_) return true;
    if (closeFailedOnce_) {
        // A further close tries once more, shows a failure again, and closes whatever happens:
        // the window must not trap its user.
        saveOptionsOnce(true);
        return true;
    }
    const std::optional<QString> failure = saveOptions();
    if (!failure) {
        optionsSaved_ = true;
        return true;
    }
    // The first failure keeps the window open, so that the user can mend the cause (free some
    // disk space, say) and close again without losing the options.
    widgets::showErrorBox(this, *failure);
    closeFailedOnce_ = true;
    return false;
}

void TFormQORV::closeEvent(QCloseEvent *event) {
    bool mayClose = true;
    widgets::runGuarded([this, &mayClose] { mayClose = FormClose(); });
    event->setAccepted(mayClose);
}

void TFormQORV::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LocaleChange) {
        widgets::runGuarded(
            [this] { decimalSeparator_ = widgets::systemDecimalSeparator().toStdString(); });
    }
    if (event->type() == QEvent::LanguageChange) widgets::runGuarded([this] { retranslateUi(); });
    QMainWindow::changeEvent(event);
}

void TFormQORV::ApplicationEvents1Message(QObject *receiver, QEvent *event) {
    if (!help::IsHelpRequest(receiver, event)) return;
    if (const std::optional<QString> executable = settings::ExecutablePath()) {
        const QString helpFile = help::FindHelpFile(*executable);
        help::ShowHelp(help::TranslatedHelpFile(helpFile, widgets::languageSuffix(language())),
                       this);
    }
}
