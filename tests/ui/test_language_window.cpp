// The window in its two languages: Japanese, its own texts, and English, chosen in the language
// submenu and kept in the settings file. Every caption, item, note, class name and help file
// follows the choice at once, while the fields keep their texts, their undo and the focus.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "formfixture.h"
#include "help/help.h"
#include "help/help_viewer.h"
#include "inspector/bit_cells.h"
#include "inspector/inspector_panel.h"
#include "inspector/value_text.h"
#include "widgets/language.h"
#include "widgets/menu.h"
#include "widgets/note.h"
#include "widgets/reason_words.h"

using formtest::clickMenuItem;
using formtest::clickSubmenuItem;
using formtest::showForm;
using formtest::typeInto;
using inspector::InspectorPanel;

namespace {

// Settings text handed to showForm so a window starts in English: the same "[OPTION]" section and
// "Language=" key that languageIsKeptAcrossARestart finds written when English is chosen in the
// submenu.
const QByteArray kEnglish = "[OPTION]\nLanguage=en\n";

// Counts a character as Japanese by its code point: '設' (U+8A2D) falls in the ideograph range and
// '（' (U+FF08) in the full-width forms, while ASCII letters and digits fall in none of the three
// ranges.
bool isJapanese(QChar c) {
    const char16_t u = c.unicode();
    // Kana, CJK punctuation and ideographs, full-width forms.
    return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
}

// False for an empty string, so the empty titles, tips and descriptions that textsOf collects
// never count as Japanese.
bool hasJapanese(const QString &text) { return std::any_of(text.begin(), text.end(), isJapanese); }

// The bilingual submenu and its Japanese item are the English window's only Japanese texts.
bool isBilingualException(const QString &text) {
    // The access key's '&' is dropped only for the submenu's title, so both "言語 / Language(&G)"
    // and the screen reader's "言語 / Language(G)" match; the Japanese item carries no access key
    // and is compared as it is.
    const QString withoutKey = QString(text).remove(u'&');  // as screen readers have it
    return withoutKey == QStringLiteral("言語 / Language(G)") || text == QStringLiteral("日本語");
}

// A paint device that keeps the texts drawn on it, to read what a widget paints itself.
class TextRecorder : public QPaintDevice {
public:
    // Filled by the engine through its reference, one entry per run of text in the order the
    // widgets paint them.
    QStringList texts;

    // A const function handing out a non-const engine, which is why engine_ is declared mutable.
    QPaintEngine *paintEngine() const override { return &engine_; }

protected:
    // A 2000 by 2000 surface at 96 dpi and a ratio of 1, large enough for the whole window to be
    // rendered; every metric not listed answers 1.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 2000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            default:
                return 1;
        }
    }

private:
    // Claims every feature, so QPainter has nothing to emulate; text reaches drawTextItem while
    // pixmaps, polygons and state changes are dropped.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QStringList &texts) : QPaintEngine(AllFeatures), texts_(texts) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        // One run of text; a caption drawn in several runs is recorded as several entries.
        void drawTextItem(const QPointF &, const QTextItem &item) override {
            texts_ << item.text();
        }
        Type type() const override { return User; }

    private:
        QStringList &texts_;
    };
    // Binds to texts, which is declared before engine_ and so is already built when the engine
    // takes its reference.
    mutable Engine engine_{texts};
};

// Renders the widget and its children into the recorder, with an empty region standing for the
// whole widget, to catch texts that live in no property, such as the captions the bit cells paint
// themselves.
QStringList paintedTexts(QWidget *widget) {
    TextRecorder recorder;
    widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    return recorder.texts;
}

// Every text a widget shows or tells: its own, its actions' and its accessible ones.
QStringList textsOf(QObject *object) {
    // Only texts the caller filters are gathered here; empty strings are kept and later ignored by
    // hasJapanese.
    QStringList texts;
    // Widget texts: the common properties first, then those of labels, buttons, line edits and
    // menus.
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        texts << widget->windowTitle() << widget->toolTip() << widget->statusTip()
              << widget->whatsThis() << widget->accessibleName() << widget->accessibleDescription();
        if (auto *label = qobject_cast<QLabel *>(widget)) texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) texts << button->text();
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) texts << edit->placeholderText();
        if (auto *menu = qobject_cast<QMenu *>(widget)) texts << menu->title();
        // The accessible children also cover parts a widget draws without child widgets, such as
        // each bit cell's name and description.
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget)) {
            for (int i = 0; i < accessible->childCount(); ++i) {
                QAccessibleInterface *child = accessible->child(i);
                texts << child->text(QAccessible::Name) << child->text(QAccessible::Description);
            }
        }
    }
    // Actions are not widgets; they are found here because findChildren returns them as children
    // of their menus.
    if (auto *action = qobject_cast<QAction *>(object)) {
        texts << action->text() << action->iconText() << action->toolTip() << action->statusTip()
              << action->whatsThis();
    }
    // May hold several texts of one object; the caller tags each with where it came from.
    return texts;
}

// The Japanese texts among those of the object and its children, with where they are.
QStringList japaneseTexts(QObject *root) {
    // The root and all its descendants at any depth, since findChildren searches recursively by
    // default.
    QList<QObject *> objects{root};
    objects += root->findChildren<QObject *>();
    QStringList found;
    // Each hit is tagged as "class objectName: text", so a failure names the object that still
    // speaks Japanese.
    for (QObject *object : objects) {
        for (const QString &text : textsOf(object)) {
            if (hasJapanese(text) && !isBilingualException(text))
                found << QStringLiteral("%1 %2: %3")
                             .arg(QString::fromLatin1(object->metaObject()->className()),
                                  object->objectName(), text);
        }
    }
    return found;
}

// Opens the widget's context menu with the keyboard's menu key and returns the texts of the
// menu it builds on demand: each item's caption and what a screen reader hears it does.
QStringList contextMenuTexts(QWidget *widget) {
    // The zero timer is started before the event is sent, so it fires inside the event loop that
    // runs while the menu is open; there the menu's items are read and the menu closed, which lets
    // sendEvent return with texts filled.
    QStringList texts;
    QTimer inMenu;
    inMenu.setSingleShot(true);
    QObject::connect(&inMenu, &QTimer::timeout, [&texts] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(menu);
            // Two entries per item, name then description, so an empty entry shows an item missing
            // either one.
            for (int i = 0; i < heard->childCount(); ++i)
                texts << heard->child(i)->text(QAccessible::Name)
                      << heard->child(i)->text(QAccessible::Description);
            menu->close();
        }
    });
    inMenu.start(0);
    // Focus comes first, since a keyboard request acts on the focused cell or caret.
    widget->setFocus();
    // A keyboard request at a point near the widget's top left, given both in widget and in screen
    // coordinates.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                              widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &request);
    return texts;
}

// The first visible top-level window whose object name is the viewer's, or nullptr if none is
// open.
QWidget *visibleHelpViewer() {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String(help::kViewerClassName))
            return window;
    }
    return nullptr;
}

// Closes every viewer, shown or not; the zero wait lets the pending events of the close run before
// the next step or the next test.
void closeHelpViewers() {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(help::kViewerClassName)) window->close();
    }
    QTest::qWait(0);
}

// What a screen reader is told, which can differ from the widget's own accessibleName property.
QString accessibleName(QObject *object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// The access keys of a menu's items (or a menu bar's menus), upper case, "" for none.
QStringList accessKeys(const QList<QAction *> &items) {
    // Separators have no text and are skipped, so they neither count as an item without a key nor
    // as a duplicate.
    QStringList keys;
    for (const QAction *item : items) {
        if (item->isSeparator()) continue;
        // "&Settings" gives "Alt+S" and then "S", "設定(&O)" gives "O" and a text without '&' gives
        // ""; upper case makes "&bfloat16" and an "&B" item clash.
        const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
        keys << mnemonic.toString().remove(QStringLiteral("Alt+")).toUpper();
    }
    return keys;
}

// A menu item as a screen reader reaches it: through the accessible tree of the menu bar or of
// a menu, down every submenu.
struct HeardItem {
    // The action behind the accessible child, read back through qobject_cast of its object.
    QAction *item;
    // The name and description as a screen reader hears them, with no '&' in the name.
    QString name;
    QString description;
};

// Depth first in the menu's own order: an item is appended before the items of its submenu, so two
// walks of the same menus line up index by index.
void collectHeardItems(QAccessibleInterface *menu, QList<HeardItem> &heard) {
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface *child = menu->child(i);
        // Separators and missing children are left out, matching the items set built in
        // screenReadersHearWhatEveryMenuItemDoes.
        if (child == nullptr || child->role() == QAccessible::Separator) continue;
        heard.append({qobject_cast<QAction *>(child->object()), child->text(QAccessible::Name),
                      child->text(QAccessible::Description)});
        // An item with exactly one accessible child is taken to open a submenu, and that child's
        // items are walked next.
        if (child->childCount() == 1) collectHeardItems(child->child(0), heard);
    }
}

// The menu bar's menus first, then the fields' context menu, always in this order so Japanese and
// English walks compare pairwise.
QList<HeardItem> heardMenuItems(TFormQORV &form) {
    QList<HeardItem> heard;
    collectHeardItems(QAccessible::queryAccessibleInterface(form.MainMenu1), heard);
    collectHeardItems(QAccessible::queryAccessibleInterface(form.PopupMenu1), heard);
    return heard;
}

}  // namespace

// Each test builds its own window with showForm, starting in Japanese unless handed settings text
// such as kEnglish.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and data row, so a viewer left open by a failed F1 test is
    // never found by the next one.
    void cleanup() { closeHelpViewers(); }
    void startsInJapaneseWithTheLanguageSubmenu();
    void englishWindowHasEnglishCaptions();
    void everyMenuHasUniqueAccessKeysInBothLanguages();
    void switchingKeepsFieldsUndoAndFocus();
    void languageIsKeptAcrossARestart();
    void inspectorWordsFollowTheLanguage();
    void screenReadersHearTheChosenLanguage();
    void screenReadersHearWhatEveryMenuItemDoes();
    void f1OpensTheHelpTextOfTheLanguage();
    void noJapaneseLeftInTheEnglishWindow();
    void errorBoxAndNoteSpeakTheLanguage();
    void dumpReasonsAreWordedInTheLanguage();
    void hexFieldNotesAreWordedInTheLanguage_data();
    void hexFieldNotesAreWordedInTheLanguage();
    void decimalFieldNotesAreWordedInEnglish_data();
    void decimalFieldNotesAreWordedInEnglish();
    void everyReasonReadsInEnglishAsOnTheCommandLine();
};

// With no settings given the window starts in Japanese, the language submenu last in the settings
// menu and only its title bilingual.
void LanguageTest::startsInJapaneseWithTheLanguageSubmenu() {
    auto form = showForm();
    QCOMPARE(widgets::currentLanguage(), settings::Language::Japanese);
    QCOMPARE(form->N1->actions().last(), form->Language1->menuAction());
    QVERIFY(form->N12->isSeparator());
    QCOMPARE(form->Language1->title(), "言語 / Language(&G)");
    QCOMPARE(form->langJa->objectName(), "langJa");
    QCOMPARE(form->langJa->text(), "日本語");
    QCOMPARE(form->langEn->objectName(), "langEn");
    QCOMPARE(form->langEn->text(), "English");
    QVERIFY(form->langJa->isChecked());
    QVERIFY(!form->langEn->isChecked());
    QCOMPARE(form->Label1->text(), "10進数");
    QCOMPARE(form->N1->title(), "設定(&O)");
}

// English from the settings text alone, with no click in the submenu.
void LanguageTest::englishWindowHasEnglishCaptions() {
    auto form = showForm(&kEnglish);
    QVERIFY(form->langEn->isChecked());
    QVERIFY(!form->langJa->isChecked());
    QCOMPARE(form->Language1->title(), "言語 / Language(&G)");
    QCOMPARE(form->N1->title(), "&Settings");
    QCOMPARE(form->N7->title(), "&Edit");
    QCOMPARE(form->Label1->text(), "Decimal");
    QCOMPARE(form->Label2->text(), "Hex");
    QCOMPARE(form->Label3->text(), "Binary");
    // The longer caption widens its label as far as the field, never under it.
    QVERIFY(form->Label1->width() >= form->Label1->sizeHint().width());
    // The label must end left of the field, so the longer "Decimal" never slides under it.
    QVERIFY(form->Label1->geometry().right() < form->Edit1->x());

    // Each item with its English caption; the '&' in each marks its access key, as accessKeys
    // reads it.
    const std::pair<QAction *, QString> items[] = {
        {form->ontop1, "Stay on &Top"},
        {form->space1, "&Spaces Between Bytes"},
        {form->detail1, "&Inspector Panel"},
        {form->modeha, "16-bit &Half"},
        {form->modebf, "&bfloat16"},
        {form->modefl, "32-bit &Float"},
        {form->modedo, "64-bit &Double"},
        {form->modeex, "80-bit E&xtended"},
        {form->modequ, "128-bit &Quad"},
        {form->Undo1, "&Undo"},
        {form->Undo2, "&Undo"},
        {form->Cut1, "Cu&t"},
        {form->Copy2, "&Copy"},
        {form->CopyAs1->menuAction(), "Copy A&s"},
        {form->CopyAs2->menuAction(), "Copy A&s"},
        {form->Paste1, "&Paste"},
        {form->PasteSpecial2, "Paste &Reversed"},
        {form->Delete1, "&Delete"},
        {form->SelectAll2, "Select &All"},
        {form->CopyAs1->findChild<QAction *>("copyAsMemory"), "&Memory-Order Bytes"},
        {form->CopyAs2->findChild<QAction *>("copyAsShortest"), "&Shortest Decimal"},
    };
    for (const auto &[item, caption] : items) QCOMPARE(item->text(), caption);
    // The shortcuts' texts stay the platform's.
    QCOMPARE(form->Undo1->shortcut().toString(QKeySequence::NativeText), "Ctrl+Z");
}

// In each menu of both languages every item needs an access key and no two may share one; the
// language submenu is checked apart.
void LanguageTest::everyMenuHasUniqueAccessKeysInBothLanguages() {
    auto form = showForm();
    for (settings::Language language :
         {settings::Language::Japanese, settings::Language::English}) {
        form->SetLanguage(language);
        const QList<QList<QAction *>> menus{form->MainMenu1->actions(),  form->N1->actions(),
                                            form->N7->actions(),         form->CopyAs1->actions(),
                                            form->PopupMenu1->actions(), form->CopyAs2->actions()};
        for (const QList<QAction *> &items : menus) {
            const QStringList keys = accessKeys(items);
            // A set smaller than the list means a repeated key; an item without '&' contributes ""
            // and fails the contains check.
            const QSet<QString> unique(keys.begin(), keys.end());
            QVERIFY2(unique.size() == keys.size() && !unique.contains(QString()),
                     qPrintable(keys.join(u' ')));
        }
    }
    // The language items carry none: each is its own language's word, the same in both.
    QCOMPARE(accessKeys(form->Language1->actions()), QStringList({"", ""}));
}

// A switch retranslates in place: the three fields keep their texts, their undo history and the
// focus.
void LanguageTest::switchingKeepsFieldsUndoAndFocus() {
    auto form = showForm();
    typeInto(form->Edit1, "0.1");
    QCOMPARE(form->Edit2->text(), "3DCCCCCD");
    clickSubmenuItem(*form, form->N1, form->Language1, form->langEn);
    QVERIFY(form->langEn->isChecked());
    QVERIFY(!form->langJa->isChecked());
    QCOMPARE(widgets::currentLanguage(), settings::Language::English);
    QCOMPARE(form->N1->title(), "&Settings");
    QCOMPARE(form->Label2->text(), "Hex");
    QCOMPARE(form->Edit1->text(), "0.1");
    QCOMPARE(form->Edit2->text(), "3DCCCCCD");
    QCOMPARE(form->Edit3->text(), "CDCCCC3D");
    QVERIFY(form->Edit1->hasFocus());
    QVERIFY(form->Edit1->isUndoAvailable());
    // The undo step typed before the switch is still there.
    QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), "");
    QCOMPARE(form->Edit2->text(), "");
    QTest::keyClicks(form->Edit1, "0.1");

    clickSubmenuItem(*form, form->N1, form->Language1, form->langJa);
    QVERIFY(form->langJa->isChecked());
    QCOMPARE(form->N1->title(), "設定(&O)");
    QCOMPARE(form->Label2->text(), "16進数");
    // Back in Japanese the hex caption returns to its fixed width of 48.
    QCOMPARE(form->Label2->width(), 48);
    QCOMPARE(form->Edit1->text(), "0.1");
    QVERIFY(form->Edit1->hasFocus());
}

// The scope ends both first windows before the last one is shown, so the settings file is read
// only after they closed.
void LanguageTest::languageIsKeptAcrossARestart() {
    {
        auto form = showForm();
        clickSubmenuItem(*form, form->N1, form->Language1, form->langEn);
        form->close();
        QFile file(formtest::settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.contains("\nLanguage=en") && written.contains("[OPTION]"),
                 written.constData());
        // After the keys older copies know, in their section.
        QVERIFY(written.indexOf("Language=") > written.indexOf("Format="));
        auto restarted = showForm(&written);
        QVERIFY(restarted->langEn->isChecked());
        QCOMPARE(restarted->N7->title(), "&Edit");
        clickSubmenuItem(*restarted, restarted->N1, restarted->Language1, restarted->langJa);
        restarted->close();
        QVERIFY(file.seek(0));
        QFile again(formtest::settingsFile());
        QVERIFY(again.open(QIODevice::ReadOnly));
        QVERIFY(again.readAll().contains("\nLanguage=ja"));
    }
    // Shown with no settings text, the window starts on Japanese.
    auto form = showForm();
    QVERIFY(form->langJa->isChecked());
}

void LanguageTest::inspectorWordsFollowTheLanguage() {
    // OPT_04=1 opens with the inspector panel shown, the key the detail item writes.
    const QByteArray saved = "[OPTION]\nOPT_04=1\n";
    auto form = showForm(&saved);
    InspectorPanel *panel = form->Inspector1;
    QVERIFY(panel != nullptr);
    typeInto(form->Edit1, "0.5");
    QCOMPARE(panel->value(InspectorPanel::Value::Class), "正規化数");
    QCOMPARE(panel->value(InspectorPanel::Value::Difference), "誤差なし");
    // The panel's words change with no retyping, and the decimal field keeps the focus it had.
    form->SetLanguage(settings::Language::English);
    QCOMPARE(panel->value(InspectorPanel::Value::Class), "normal");
    QCOMPARE(panel->value(InspectorPanel::Value::Difference), "exact");
    QVERIFY(form->Edit1->hasFocus());
    form->Edit2->setFocus();
    // The field is emptied and its text selected so the pattern is typed key by key as a user
    // would.
    typeInto(form->Edit2, "");
    form->Edit2->selectAll();
    QTest::keyClicks(form->Edit2, "7F800001");
    QCOMPARE(panel->value(InspectorPanel::Value::Class), "signalling NaN, payload 0x000001");
    form->SetLanguage(settings::Language::Japanese);
    QCOMPARE(panel->value(InspectorPanel::Value::Class), "シグナリング NaN、ペイロード 0x000001");
    QCOMPARE(form->Edit2->text(), "7F800001");
    QVERIFY(form->Edit2->hasFocus());
}

// For each language the screen reader's names of the fields, the cells, the value boxes and the
// menu bar follow the choice.
void LanguageTest::screenReadersHearTheChosenLanguage() {
    const QByteArray saved = "[OPTION]\nOPT_04=1\n";
    auto form = showForm(&saved);
    inspector::BitCells *cells = form->Inspector1->bitCells();
    struct Expected {
        QObject *object;
        const char *japanese;
        const char *english;
    };
    const QList<Expected> names{
        {form->Edit1, "10進数", "Decimal"},
        {form->Edit2, "16進数", "Hex"},
        {form->Edit3, "Binary", "Binary"},
        {cells, "ビット", "bits"},
        {form->N1->menuAction(), "設定(O)", "Settings"},
    };
    QAccessibleInterface *cellsAccessible = QAccessible::queryAccessibleInterface(cells);
    for (settings::Language language :
         {settings::Language::Japanese, settings::Language::English}) {
        form->SetLanguage(language);
        const bool english = language == settings::Language::English;
        for (const Expected &expected : names) {
            // Actions are skipped in this loop; the settings menu's name is checked through the
            // menu bar below.
            if (qobject_cast<QAction *>(expected.object)) continue;  // checked below, via the bar
            QCOMPARE(accessibleName(expected.object),
                     QString::fromUtf8(english ? expected.english : expected.japanese));
            QVERIFY(!QAccessible::queryAccessibleInterface(expected.object)
                         ->text(QAccessible::Description)
                         .isEmpty());
        }
        // Cells are numbered from the top bit: cell 0 is the sign, cell 1 the highest of the eight
        // exponent bits (bit 7), and cell 31 the lowest fraction bit of a 32-bit value.
        QCOMPARE(cellsAccessible->child(0)->text(QAccessible::Name), english ? "sign" : "符号");
        QCOMPARE(cellsAccessible->child(1)->text(QAccessible::Name),
                 english ? "exponent bit 7" : "指数部 ビット 7");
        QCOMPARE(cellsAccessible->child(31)->text(QAccessible::Name),
                 english ? "fraction bit 0" : "仮数部 ビット 0");
        // Every value box needs a name, Japanese exactly when the window is.
        for (inspector::ValueText *value :
             form->Inspector1->findChildren<inspector::ValueText *>()) {
            QVERIFY(!accessibleName(value).isEmpty());
            QCOMPARE(hasJapanese(accessibleName(value)), !english);
        }
        // The bar's first child is the settings menu; '&' is removed since the names of the two
        // languages place it differently.
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(form->MainMenu1);
        QCOMPARE(bar->child(0)->text(QAccessible::Name).remove(u'&'),
                 english ? "Settings" : "設定(O)");
    }
}

// Every item of the menu bar's menus and of the fields' context menu, submenus included, tells a
// screen reader what it does, in the window's language; the bilingual language submenu too.
void LanguageTest::screenReadersHearWhatEveryMenuItemDoes() {
    // The Japanese walk comes first and the English one after the switch; pairing them by index
    // relies on collectHeardItems keeping one order.
    auto form = showForm();
    const QList<HeardItem> japanese = heardMenuItems(*form);
    clickSubmenuItem(*form, form->N1, form->Language1, form->langEn);
    const QList<HeardItem> english = heardMenuItems(*form);
    QCOMPARE(english.size(), japanese.size());
    // Every item of every menu is reached, submenus and their items included, each once.
    QList<QAction *> reached;
    for (const HeardItem &heard : english) reached.append(heard.item);
    // A set as large as the list means no action was reached twice.
    const QSet<QAction *> reachedOnce(reached.begin(), reached.end());
    QCOMPARE(reachedOnce.size(), reached.size());
    // Expected: the bar's menu titles plus every non-separator action of every menu under the
    // form, submenu titles included.
    const QList<QAction *> titles = form->MainMenu1->actions();
    QSet<QAction *> items(titles.begin(), titles.end());
    for (QMenu *menu : form->findChildren<QMenu *>()) {
        for (QAction *item : menu->actions())
            if (!item->isSeparator()) items.insert(item);
    }
    QCOMPARE(reachedOnce, items);
    QVERIFY(reachedOnce.contains(form->langJa) && reachedOnce.contains(form->Order1->menuAction()));

    // Each item says what it does, not what another does: only the twin items of the edit
    // menu and the context menu ("Undo1", "Undo2"; the copy-as items of both) share words.
    QMap<QString, QStringList> itemsSaying;
    for (qsizetype i = 0; i < english.size(); ++i) {
        const HeardItem &ja = japanese[i];
        const HeardItem &en = english[i];
        const QString where = en.item->objectName() + ": " + en.description;
        QCOMPARE(en.item, ja.item);
        // The heard name is the caption without its access-key '&', e.g. "&Settings" heard as
        // "Settings".
        QCOMPARE(en.name, QString(en.item->text()).remove(u'&'));
        QVERIFY2(!ja.description.isEmpty() && !en.description.isEmpty(), qPrintable(where));
        QVERIFY2(hasJapanese(ja.description), qPrintable(ja.description));
        QVERIFY2(!hasJapanese(en.description), qPrintable(where));
        // Groups the items by what they say, so shared descriptions show up as lists of more than
        // one name.
        itemsSaying[en.description] << en.item->objectName();
    }
    // Strips one trailing digit: "Undo1" and "Undo2" both become "Undo" and pass as twins, while a
    // third item saying the same fails.
    static const QRegularExpression twinNumber(QStringLiteral("\\d$"));
    for (auto said = itemsSaying.cbegin(); said != itemsSaying.cend(); ++said) {
        const QStringList &names = said.value();
        const bool twins = names.size() == 2 && QString(names[0]).remove(twinNumber) ==
                                                    QString(names[1]).remove(twinNumber);
        QVERIFY2(names.size() == 1 || twins, qPrintable(said.key() + ": " + names.join(u' ')));
    }

    // The small formats' items name their format in the sentence.
    QAction *e4m3 = form->findChild<QAction *>("modeE4M3");
    // The small format items name their format inside the description sentence, here FP8 E4M3.
    QCOMPARE(QAccessible::queryAccessibleInterface(e4m3)->text(QAccessible::Description),
             "Converts in FP8 E4M3");
    // Back in Japanese, the same items speak Japanese again.
    clickSubmenuItem(*form, form->N1, form->Language1, form->langJa);
    // After switching back each description equals its first Japanese reading, index by index.
    const QList<HeardItem> again = heardMenuItems(*form);
    QCOMPARE(again.size(), japanese.size());
    for (qsizetype i = 0; i < again.size(); ++i)
        QCOMPARE(again[i].description, japanese[i].description);
    QCOMPARE(QAccessible::queryAccessibleInterface(e4m3)->text(QAccessible::Description),
             "FP8 E4M3 で変換します");
}

// The English help file is chosen only when it exists; otherwise the Japanese file opens with the
// window's English title.
void LanguageTest::f1OpensTheHelpTextOfTheLanguage() {
    const QString japanese = help::HelpFilePath(QCoreApplication::applicationFilePath());
    const QString english = help::TranslatedHelpFile(japanese, QStringLiteral("en"));
    // Checked before the English file is written, when only the Japanese path can be returned.
    QCOMPARE(english, japanese);  // no English file yet: the Japanese one
    // chopped(4) drops ".txt", so "QORV.txt" becomes "QORV.en.txt".
    const QString englishPath = japanese.chopped(4) + QStringLiteral(".en.txt");
    for (const auto &[path, text] : {std::pair{japanese, QByteArray("ヘルプ\n")},
                                     std::pair{englishPath, QByteArray("Help\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    auto form = showForm(&kEnglish);
    QTest::keyClick(form->Edit1, Qt::Key_F1);
    QWidget *viewer = visibleHelpViewer();
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->findChild<QPlainTextEdit *>()->toPlainText(), "Help\n");
    QCOMPARE(viewer->windowTitle(), QFileInfo(englishPath).fileName() + " - Notepad");
    // The open viewer follows a switch in its title and find bar; its text is its file's.
    form->SetLanguage(settings::Language::Japanese);
    QCOMPARE(viewer->windowTitle(), QFileInfo(englishPath).fileName() + " - メモ帳");
    closeHelpViewers();

    // Closing the viewer can leave another window active, so the form is activated again before
    // the next F1.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->Edit1, Qt::Key_F1);
    viewer = visibleHelpViewer();
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->findChild<QPlainTextEdit *>()->toPlainText(), "ヘルプ\n");
    closeHelpViewers();

    // English without its file: the Japanese one.
    QVERIFY(QFile::remove(englishPath));
    form->SetLanguage(settings::Language::English);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->Edit1, Qt::Key_F1);
    viewer = visibleHelpViewer();
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->findChild<QPlainTextEdit *>()->toPlainText(), "ヘルプ\n");
    QCOMPARE(viewer->windowTitle(), QFileInfo(japanese).fileName() + " - Notepad");
    // The help file is removed, leaving the application's folder as the test found it.
    QFile::remove(japanese);
}

// Gathers Japanese from property and accessible texts, painted texts, the panel's context menus,
// the field's popup menu and the help viewer with its find bar; the list must end empty.
void LanguageTest::noJapaneseLeftInTheEnglishWindow() {
    // The panel in the 80-bit format paints the integer bit's caption itself.
    const QByteArray saved = "[OPTION]\nOPT_04=1\nFormat=x87\nLanguage=en\n";
    auto form = showForm(&saved);
    typeInto(form->Edit1, "0.1");
    QStringList found = japaneseTexts(form.get());
    const QStringList painted = paintedTexts(form.get());
    // Proves the recorder caught painted text at all, so an empty result is not an empty
    // recording.
    QVERIFY(painted.contains("Int"));  // the integer bit's caption, painted by the cells
    for (const QString &text : painted) {
        if (hasJapanese(text)) found << "painted: " + text;
    }
    // Context menus built when asked for.
    for (QWidget *widget :
         {static_cast<QWidget *>(form->Inspector1->bitCells()),
          static_cast<QWidget *>(form->Inspector1->findChild<inspector::ValueText *>())}) {
        const QStringList items = contextMenuTexts(widget);
        QVERIFY(!items.isEmpty());
        // The menu texts alternate name and description, so an empty entry means an item lacks one
        // of them.
        QVERIFY2(!items.contains(QString()), qPrintable(items.join(u'|')));
        for (const QString &text : items)
            if (hasJapanese(text)) found << "context menu: " + text;
    }
    // The fields' popup menu is read while it is open, since its texts may only be set when shown.
    formtest::whileContextMenuOpen(*form, form->Edit1,
                                   [&found, &form] { found += japaneseTexts(form->PopupMenu1); });
    // The help viewer with its find bar open.
    const QString helpFile = help::HelpFilePath(QCoreApplication::applicationFilePath());
    QFile file(helpFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Help\n");
    file.close();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->Edit1, Qt::Key_F1);
    // Removed once F1 was handled; the check that follows relies on the viewer having already read
    // the file.
    QFile::remove(helpFile);
    auto *viewer = qobject_cast<help::HelpViewer *>(visibleHelpViewer());
    QVERIFY(viewer != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    // Ctrl+F in the text view shows the find bar, bringing its captions into the search.
    QTest::keyClick(viewer->textView(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(viewer->findBar()->isVisible());
    found += japaneseTexts(viewer);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

// The hex field's notes, typed or pasted with the keys, in the window's language.
void LanguageTest::hexFieldNotesAreWordedInTheLanguage_data() {
    // Each case becomes two rows, named like "typed letter, en", with the note text of that row's
    // language.
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("before");     // typed into the empty hex field first
    QTest::addColumn<QString>("clipboard");  // pasted after that; empty: none
    QTest::addColumn<QString>("typed");      // typed after that
    QTest::addColumn<QString>("note");
    const std::pair<bool, const char *> languages[] = {{false, "ja"}, {true, "en"}};
    struct Case {
        const char *name;
        const char *before;
        const char *clipboard;
        const char *typed;
        const char *japanese;
        const char *english;
    };
    // A note names the first bad character, or compares the digit count with the eight of 32-bit;
    // pasting "ABCDEF" beside the kept "3F80" makes ten digits, reported as 6 pasted and 4 kept.
    const Case cases[] = {
        {"typed letter", "", "", "XYZ1", "'X' は16進数の数字ではありません",
         "'X' is not a hex digit"},
        {"typed after digits", "3F8", "", "G", "'G' は16進数の数字ではありません",
         "'G' is not a hex digit"},
        {"typed minus sign", "", "", "-3F8", "'-' は16進数の数字ではありません",
         "'-' is not a hex digit"},
        {"pasted 64-bit pattern", "", "3FF0000000000000", "",
         "16進数が 16 桁です。32bit は 8 桁です", "16 hex digits; 32-bit takes 8"},
        {"pasted beside kept digits", "3F80", "ABCDEF", "",
         "16進数が 6 桁です。32bit は 8 桁です（欄には 4 桁が残ります）",
         "6 hex digits; 32-bit takes 8 and the field has 4"},
        {"pasted stray letter", "", "3F800000G", "", "9 文字目の 'G' は16進数の数字ではありません",
         "'G' at position 9 is not a hex digit"},
    };
    for (const auto &[english, code] : languages) {
        for (const Case &row : cases) {
            QTest::addRow("%s, %s", row.name, code)
                << english << QString::fromUtf8(row.before) << QString::fromUtf8(row.clipboard)
                << QString::fromUtf8(row.typed)
                << QString::fromUtf8(english ? row.english : row.japanese);
        }
    }
}

void LanguageTest::hexFieldNotesAreWordedInTheLanguage() {
    QFETCH(bool, english);
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, typed);
    auto form = english ? showForm(&kEnglish) : showForm();
    typeInto(form->Edit2, before);
    // An empty clipboard column means no paste in that row.
    if (!clipboard.isEmpty()) {
        formtest::setClipboardText(clipboard);
        // Ctrl+V pastes over the whole field; Shift+Insert at the caret, beside what it keeps.
        if (before.isEmpty())
            QTest::keyClick(form->Edit2, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(form->Edit2, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QTest::keyClicks(form->Edit2, typed);
    // The note is found by its object name; it must be showing and hold the row's text.
    auto *note = form->findChild<QLabel *>(QLatin1String(widgets::kNoteName));
    QVERIFY(note != nullptr && note->isVisible());
    QTEST(note->text(), "note");
    // A note in the wrong language fails here even if its wording were right.
    QCOMPARE(hasJapanese(note->text()), !english);
}

void LanguageTest::errorBoxAndNoteSpeakTheLanguage() {
    // English from the start, so both the note and the error box are read in English.
    auto form = showForm(&kEnglish);
    // A paste too long for the field: a note under it.
    formtest::setClipboardText(QString(widgets::TextField::capacity + 1, u'1'));
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    auto *note = form->findChild<QLabel *>(QLatin1String(widgets::kNoteName));
    QVERIFY(note != nullptr && note->isVisible());
    QVERIFY2(note->text().startsWith("The text is too long to paste"), qPrintable(note->text()));
    // A settings file that cannot be written: the error box on close.
    QFile::remove(formtest::settingsFile());
    // A directory at the settings file's path cannot be written as a file, so closing the form
    // raises one error box.
    QVERIFY(QDir().mkpath(formtest::settingsFile()));
    const QStringList boxes = formtest::errorBoxesDuring([&form] { form->close(); });
    // The directory goes again, so later tests find the settings path free.
    QVERIFY(QDir().rmdir(formtest::settingsFile()));
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith("Cannot write to ") && !hasJapanese(boxes.first()),
             qPrintable(boxes.first()));
    form->close();
}

// Paste reversed of a text that is no dump: the text goes in, the note says why.
void LanguageTest::dumpReasonsAreWordedInTheLanguage() {
    // Paste reversed is called through its handler with the hex field focused, and the note read
    // right after.
    auto form = showForm();
    typeInto(form->Edit2, "");
    const auto noteAfterPasteReversed = [&form](const QString &clipboard) {
        formtest::setClipboardText(clipboard);
        form->Edit2->setFocus();
        form->PasteSpecial1Click();
        return form->findChild<QLabel *>(QLatin1String(widgets::kNoteName))->text();
    };
    // "0000G03F" counts positions from 1, so 'G' is the fifth character; "00 00 80" holds three
    // bytes where 32-bit takes four.
    QCOMPARE(noteAfterPasteReversed("0000G03F"), "5 文字目の 'G' は16進数の数字ではありません");
    QCOMPARE(noteAfterPasteReversed("00 00 80"), "3 バイトあります。32bit は 4 バイトです");
    form->SetLanguage(settings::Language::English);
    QCOMPARE(noteAfterPasteReversed("0000G03F"), "'G' at position 5 is not a hex digit");
    QCOMPARE(noteAfterPasteReversed("00 00 80"), "3 bytes; 32-bit takes 4");
}

// Each row names the format item by object name, a value that format cannot take, and the English
// note.
void LanguageTest::decimalFieldNotesAreWordedInEnglish_data() {
    QTest::addColumn<QString>("itemName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    QTest::newRow("beyond 16-bit") << "modeha"
                                   << "65520"
                                   << "too large for 16-bit (largest 65504)";
    QTest::newRow("beyond 32-bit") << "modefl"
                                   << "1e39"
                                   << "too large for 32-bit (largest 3.4028235E+38)";
    QTest::newRow("infinity in E4M3") << "modeE4M3"
                                      << "inf"
                                      << "FP8 E4M3 has no infinity";
    QTest::newRow("NaN in E2M1") << "modeE2M1"
                                 << "nan"
                                 << "FP4 E2M1 has no NaN";
    QTest::newRow("negative in E8M0") << "modeE8M0"
                                      << "-1"
                                      << "E8M0 holds only positive values";
}

void LanguageTest::decimalFieldNotesAreWordedInEnglish() {
    QFETCH(QString, itemName);
    QFETCH(QString, typed);
    auto form = showForm(&kEnglish);
    auto *item = form->findChild<QAction *>(itemName);
    // N13 is the small formats submenu; an item found there is clicked through it, otherwise
    // straight in the settings menu.
    auto *smallFormats = form->findChild<QMenu *>("N13");
    if (smallFormats->actions().contains(item))
        clickSubmenuItem(*form, form->N1, smallFormats, item);
    else
        clickMenuItem(*form, form->N1, item);
    typeInto(form->Edit1, typed);
    // A rejected value writes nothing to the hex field; only the note tells why.
    QCOMPARE(form->Edit2->text(), "");
    auto *note = form->findChild<QLabel *>(QLatin1String(widgets::kNoteName));
    QVERIFY(note != nullptr && note->isVisible());
    QTEST(note->text(), "note");
}

// The window's English for each reason is the command line's text of the same reason.
void LanguageTest::everyReasonReadsInEnglishAsOnTheCommandLine() {
    using conversion::Format;
    using conversion::Reason;
    using conversion::ReasonCode;
    // Sets the language with no window shown; the reasons are worded without a form.
    QVERIFY(widgets::setLanguage(settings::Language::English));
    // Every reason built here carries the same position, item and other texts, so only the code
    // changes the wording.
    const auto about = [](ReasonCode code) {
        Reason reason = conversion::MakeReason(code, Format::X87Extended);
        reason.position = 12;
        reason.item = "'0x3F80'";
        reason.other = "'00'";
        return reason;
    };
    std::vector<Reason> reasons;
    // Walks every code from LiteralNotClosed to NumberAmongBytes by number; the last one's other
    // text becomes "}".
    for (int code = int(ReasonCode::LiteralNotClosed); code <= int(ReasonCode::NumberAmongBytes);
         ++code)
        reasons.push_back(about(ReasonCode(code)));
    reasons.back().other = "}";
    reasons.push_back(about(ReasonCode::TypedNotHexDigit));
    // The counting reasons with counts 0, 1 and 9; a count of 0 is kept only for the two byte
    // counts, giving 3 + 3 + 2 + 2 = 10 reasons.
    for (ReasonCode code : {ReasonCode::ByteCount, ReasonCode::ByteCountPerValue,
                            ReasonCode::DigitCount, ReasonCode::DigitCountBesideKept}) {
        for (std::size_t count : {0, 1, 9}) {
            Reason reason = conversion::MakeReason(code, Format::Binary16);
            reason.count = count;
            reason.kept = 3;
            if (count != 0 || code == ReasonCode::ByteCount ||
                code == ReasonCode::ByteCountPerValue)
                reasons.push_back(reason);
        }
    }
    // The English words must equal the command line's text of the same reason, character for
    // character.
    for (const Reason &reason : reasons) {
        const QString english = widgets::reasonWords(reason);
        QCOMPARE(english, QString::fromStdString(conversion::ReasonText(reason)));
    }
    // Back in Japanese every reason, checked one by one, must read with Japanese characters; the
    // failure message shows its English text.
    QVERIFY(widgets::setLanguage(settings::Language::Japanese));
    for (const Reason &reason : reasons)
        QVERIFY2(hasJapanese(widgets::reasonWords(reason)), conversion::ReasonText(reason).c_str());
}

// Creates the application and runs every private slot of LanguageTest, cleanup after each.
QTEST_MAIN(LanguageTest)
#include "test_language_window.moc"
