// The main window: the decimal, hexadecimal and binary fields, the settings and edit menus, and
// the context menu the three fields share. The form wires controls to handlers; the fields and
// menus come from widgets/, every conversion from conversion/.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/conversion.h"
#include "help/help.h"
#include "settings/settings.h"
#include "widgets/textfield.h"

class QLabel;
class QMenuBar;

namespace inspector {
class InspectorPanel;
}  // namespace inspector

namespace widgets {
class Menu;
}  // namespace widgets

class TFormQORV : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormQORV(QWidget *parent = nullptr);
    ~TFormQORV() override;

    // Controls. Each carries its name as its objectName.
    widgets::TextField *Edit1;  // decimal
    widgets::TextField *Edit2;  // hexadecimal
    widgets::TextField *Edit3;  // binary, read-only
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;  // the format's name, under the binary field
    QMenuBar *MainMenu1;
    widgets::Menu *N1;  // settings menu
    QAction *ontop1;
    QAction *space1;
    QAction *detail1;  // the inspector panel below the fields
    QAction *N6;
    // The format items, one radio group: 16-bit, bfloat16, 32-bit, 64-bit, 80-bit, 128-bit.
    QAction *modeha;
    QAction *modebf;
    QAction *modefl;
    QAction *modedo;
    QAction *modeex;
    QAction *modequ;
    // "バイト順(&Y)", after the format items: how the binary field lays out the bytes and paste
    // reversed reads them. Its radio items orderDCBA (the default), orderABCD, orderBADC,
    // orderCDAB come from byte_order_menu.
    widgets::Menu *Order1;
    QAction *N12;
    // 「言語 / Language(&G)」: the window's language, one radio group.
    widgets::Menu *Language1;
    QAction *langJa;
    QAction *langEn;
    widgets::Menu *N7;  // edit menu
    QAction *Undo1;
    QAction *N8;
    QAction *Cut1;
    QAction *Copy1;
    QAction *Paste1;
    QAction *PasteSpecial1;
    QAction *Delete1;
    QAction *N9;
    QAction *SelectAll1;
    widgets::Menu *PopupMenu1;  // the fields' context menu
    QAction *Undo2;
    QAction *N10;
    QAction *Cut2;
    QAction *Copy2;
    QAction *Paste2;
    QAction *PasteSpecial2;
    QAction *Delete2;
    QAction *N11;
    QAction *SelectAll2;
    // The inspector panel, made the first time detail1 is checked.
    inspector::InspectorPanel *Inspector1 = nullptr;
    // "形式を指定してコピー": the hex field's pattern as code and tools write it, one submenu in
    // each menu, after the copy item. Their items have the same objectNames in both:
    // copyAsHex, copyAsMemory, copyAsBigEndian, copyAsCArray, copyAsPython, copyAsLiteral,
    // copyAsShortest, then copyAsDCBA, copyAsABCD, copyAsBADC,
    // copyAsCDAB, copyAsRegisters, copyAsRegistersSwapped (byte_order_menu).
    widgets::Menu *CopyAs1;
    widgets::Menu *CopyAs2;
    // A member, not a child: it stops watching before the widgets are torn down, so it never
    // hands their teardown events to a half-destroyed form.
    help::ApplicationEvents ApplicationEvents1;

    // Field synchronisation.
    void Edit1Change();
    void Edit2Change();
    // Checks the format's item; a real change of format empties the fields, sets the
    // hexadecimal field's limit to the format's digits and fits the window's width to them.
    void SetWidthMode(conversion::Format format);

    // Settings menu.
    void ontop1Click();
    void space1Click();
    void modehaClick();
    void modebfClick();
    void modeflClick();
    void modedoClick();
    void modeexClick();
    void modequClick();
    void detail1Click();
    // Checks the order's item and lays the binary field's bytes out again in that order.
    void orderClick(conversion::ByteOrder order);
    // Checks the language's item and shows every text of the window in it.
    void SetLanguage(settings::Language language);

    // The inspector panel and the hexadecimal field's steps to the neighbouring patterns.
    void Inspector1PatternWanted(const QString &hex);
    void Edit2StepPattern(bool up, std::uint64_t steps);

    // Edit menu and context menu.
    void N7Click();
    void Undo1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void PasteSpecial1Click();
    void Delete1Click();
    void SelectAll1Click();
    // Copies the hex field's pattern as the item of that objectName writes it.
    void CopyAsClick(const QString &item);

    // Saves the options; false when the save failed and the window is to stay open.
    bool FormClose();
    void ApplicationEvents1Message(QObject *receiver, QEvent *event);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildWindow();
    void buildFields();
    void buildSettingsMenu();
    void buildEditMenu();
    void buildPopupMenu();
    void retranslateUi();
    void describeMenuItems();
    void retranslateFieldTexts();
    void applyLanguage();
    settings::Language language() const;
    void connectHandlers();
    void loadOptions();
    std::optional<QString> saveOptions();
    void saveOptionsOnce(bool reportFailure);
    void applyStayOnTop();
    void centreOnScreen();
    void connectInspector();
    void applyDetail();
    void showInInspector();
    void fitClientToInspector();
    // Writes the pattern into the hexadecimal field and the other two fields from it, as if
    // it had been typed there.
    void showPatternAsTyped(const std::string &hex);

    // The format of the checked item; none only if no item is checked.
    std::optional<conversion::Format> format() const;
    conversion::ByteOrder byteOrder() const;
    QAction *formatItem(conversion::Format format) const;
    // The 16-, 32- and 64-bit patterns fit the form's own fields; wider ones widen the fields,
    // and the window with them, so that the hex digits and the spaced bytes show whole.
    void fitWidthToFormat(conversion::Format format);
    int fieldWidthFor(conversion::Format format) const;
    void keepOnScreen();
    widgets::TextField *focusedField() const;
    // The enabling of the edit menu's items; without askClipboard the paste items are left
    // to their commands.
    void enableEditItems(bool askClipboard);
    void enableEditItemsFor(const widgets::TextField &field, bool askClipboard);
    void copyEditStatesToPopup();
    void buildCopyAsMenu(widgets::Menu *menu, QAction *before);
    // Enabled while the hex field holds a whole pattern of the format; the literal item only
    // when the pattern has digits (not an infinity or a NaN).
    void enableCopyAsItems(widgets::Menu *menu);
    void showPasteRefused(widgets::TextField *field);
    void sayWhy(widgets::TextField *field, const QString &reason);
    void showFormatName(conversion::Format format);
    // A paste into the hex field, read as a pattern most significant byte first.
    widgets::TextField::PasteReading readPastedPattern(const QString &line, qsizetype kept) const;
    // Writes the field derived from the one being edited and the binary field, or empties
    // both when the edited text is not a value.
    void showDerived(widgets::TextField *derived, const std::optional<std::string> &derivedText,
                     const std::string &hex, conversion::Format format);

    // None when the executable's own name cannot be used for file names.
    std::optional<settings::SettingsPlaces> settingsPlaces() const;

    // The small formats' radio items, in the settings menu's submenu (widgets/format_menu).
    std::vector<std::pair<QAction *, conversion::Format>> smallFormatItems_;
    std::string decimalSeparator_ = ".";  // re-read when the system locale changes
    bool optionsSaved_ = false;           // saved (or given up on) at most once per run
    bool closeFailedOnce_ = false;        // a close's save failed and the window stayed open
};
