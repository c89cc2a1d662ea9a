#include "help/help_viewer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextCursor>
#include <QVBoxLayout>
#include <optional>

namespace help {

namespace {

constexpr char kJapaneseMonospace[] = "IPAGothic";
constexpr int kColumns = 80;
constexpr int kLines = 30;

std::optional<QString> decodeStrictly(const QByteArray &bytes, const char *encoding) {
    QStringDecoder decoder(encoding);
    if (!decoder.isValid()) return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    // A multi-byte character cut off at the end is held back silently rather than reported,
    // so check that the text gives the same bytes back.
    QStringEncoder encoder(encoding);
    if (QByteArray(encoder.encode(text)) != bytes) return std::nullopt;
    return text;
}

QString decodeAnyway(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);  // drops a leading byte-order mark
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    if (auto shiftJis = decodeStrictly(bytes, "CP932")) return *shiftJis;
    return QString::fromLatin1(bytes);
}

// The system's fixed-width font, unless it lacks Japanese: then IPA Gothic, whose kanji are
// exactly two Latin letters wide, so that columns of mixed text line up.
QFont japaneseFixedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QString family = QFontInfo(font).family();
    if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) return font;
    if (!QFontDatabase::families().contains(kJapaneseMonospace)) return font;
    font.setFamilies({kJapaneseMonospace});
    return font;
}

}  // namespace

QString DecodeHelpText(const QByteArray &bytes) {
    QString text = decodeAnyway(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

HelpViewer::HelpViewer(const QString &fileName, const QString &text) : QWidget(nullptr) {
    setObjectName(kViewerClassName);
    setWindowTitle(fileName + QStringLiteral(" - メモ帳"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone decides when the program ends; quitting closes every window, so
    // the viewer goes with it.
    setAttribute(Qt::WA_QuitOnClose, false);

    textView_ = new QPlainTextEdit(this);
    textView_->setObjectName("text");
    textView_->setReadOnly(true);
    textView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textView_->setFont(japaneseFixedFont());
    textView_->setPlainText(text);

    buildFindBar();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(textView_);
    layout->addWidget(findBar_);
    addShortcuts();

    const QFontMetrics metrics(textView_->font());
    resize(metrics.horizontalAdvance(QLatin1Char('0')) * kColumns, metrics.lineSpacing() * kLines);
    textView_->setFocus();
}

void HelpViewer::buildFindBar() {
    findBar_ = new QWidget(this);
    findBar_->setObjectName("findBar");
    findField_ = new QLineEdit(findBar_);
    findField_->setObjectName("findText");
    auto *label = new QLabel(QStringLiteral("検索する文字列(&N):"), findBar_);
    label->setBuddy(findField_);
    auto *nextButton = new QPushButton(QStringLiteral("次を検索(&F)"), findBar_);
    nextButton->setAutoDefault(false);
    auto *layout = new QHBoxLayout(findBar_);
    layout->addWidget(label);
    layout->addWidget(findField_, 1);
    layout->addWidget(nextButton);
    findBar_->hide();

    connect(findField_, &QLineEdit::returnPressed, this, &HelpViewer::findNext);
    connect(nextButton, &QPushButton::clicked, this, &HelpViewer::findNext);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), findBar_);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &HelpViewer::closeFindBar);
}

void HelpViewer::addShortcuts() {
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
            &HelpViewer::openFindBar);
    // As in the editor it replaces, F3 before anything has been searched for asks what to find.
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, [this] {
        if (findField_->text().isEmpty())
            openFindBar();
        else
            findNext();
    });
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this,
            &HelpViewer::findPrevious);
}

void HelpViewer::openFindBar() {
    const QString selected = textView_->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        findField_->setText(selected);
    findBar_->show();
    findField_->selectAll();
    findField_->setFocus();
}

void HelpViewer::closeFindBar() {
    findBar_->hide();
    textView_->setFocus();
}

bool HelpViewer::findNext() { return find({}); }

bool HelpViewer::findPrevious() { return find(QTextDocument::FindBackward); }

bool HelpViewer::find(QTextDocument::FindFlags direction) {
    const QString wanted = findField_->text();
    if (wanted.isEmpty()) return false;
    const QTextCursor before = textView_->textCursor();
    if (textView_->find(wanted, direction)) return true;

    QTextCursor wrapped = before;
    wrapped.movePosition(direction & QTextDocument::FindBackward ? QTextCursor::End
                                                                 : QTextCursor::Start);
    textView_->setTextCursor(wrapped);
    if (textView_->find(wanted, direction)) return true;

    textView_->setTextCursor(before);
    QApplication::beep();
    return false;
}

}  // namespace help
