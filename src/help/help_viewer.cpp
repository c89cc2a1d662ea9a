#include "help/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace help {

namespace {

constexpr char kJapaneseMonospace[] = "IPAGothic";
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

// Drops a UTF-8 character that a cut split: the last lead byte and the continuation bytes
// after it, when fewer follow than it announces.
void dropSplitCharacter(QByteArray &bytes) {
    qsizetype lead = bytes.size();
    int continuations = 0;
    while (lead > 0 && continuations < 3 && (uchar(bytes[lead - 1]) & 0xC0) == 0x80) {
        --lead;
        ++continuations;
    }
    if (lead == 0) return;
    const uchar first = uchar(bytes[lead - 1]);
    const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (continuations + 1 < length) bytes.truncate(lead - 1);
}

// Cuts the bytes of a cut file to what is whole: its whole lines, or as much of its one line
// as is whole. In place: a copy of megabytes costs more than the rest of the reading.
void keepWholeLines(QByteArray &bytes) {
    const qsizetype lastBreak = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
    if (lastBreak >= 0)
        bytes.truncate(lastBreak + 1);
    else
        dropSplitCharacter(bytes);
}

bool hasLongLine(QStringView text) {
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf(u'\n', begin);
        if (end < 0) end = text.size();
        if (end - begin > kLongestShownLine) return true;
        begin = end + 1;
    }
    return false;
}

void breakLongLines(QString &text) {
    if (!hasLongLine(text)) return;
    QString shown;
    shown.reserve(text.size() + text.size() / kLongestShownLine);
    const QStringView all(text);
    qsizetype begin = 0;
    while (begin < all.size()) {
        qsizetype end = all.indexOf(u'\n', begin);
        end = end < 0 ? all.size() : end + 1;
        while (end - begin > kLongestShownLine + 1) {
            qsizetype piece = kLongestShownLine;
            if (all[begin + piece - 1].isHighSurrogate()) --piece;  // keep a pair together
            shown.append(all.sliced(begin, piece)).append(u'\n');
            begin += piece;
        }
        shown.append(all.sliced(begin, end - begin));
        begin = end;
    }
    text = std::move(shown);
}

// Where the bytes' line ended by the lines-th "\n" ends; their size when they have fewer.
qsizetype afterLine(QByteArrayView bytes, qsizetype lines) {
    qsizetype end = 0;
    for (qsizetype line = 0; line < lines; ++line) {
        end = bytes.indexOf('\n', end);
        if (end < 0) return bytes.size();
        ++end;
    }
    return end;
}

// Cuts the text after its first `lines` lines; returns whether there were more.
bool keepFirstLines(QString &text, qsizetype lines) {
    qsizetype end = 0;
    for (qsizetype line = 0; line < lines; ++line) {
        end = text.indexOf(u'\n', end);
        if (end < 0) return false;
        ++end;
    }
    if (end >= text.size()) return false;
    text.truncate(end);
    return true;
}

// The width of the widest line: the sum of its characters' advances, which is its width in a
// fixed-width font (nothing is kerned). Each character is measured once.
int widestLineWidth(const QString &text, const QFontMetrics &metrics) {
    std::vector<int> advances(0x10000, -1);
    int widest = 0;
    int width = 0;
    for (const QChar c : text) {
        if (c == u'\n') {
            widest = std::max(widest, width);
            width = 0;
            continue;
        }
        int &advance = advances[c.unicode()];
        if (advance < 0) advance = metrics.horizontalAdvance(c);
        width += advance;
    }
    return std::max(widest, width);
}

QPoint clampedInto(QPoint place, const QSize &size, const QRect &available) {
    place.setX(
        std::max(available.left(), std::min(place.x(), available.right() + 1 - size.width())));
    place.setY(
        std::max(available.top(), std::min(place.y(), available.bottom() + 1 - size.height())));
    return place;
}

qint64 coveredArea(const QRect &window, const QRect &avoid) {
    const QRect covered = window.intersected(avoid);
    return covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
}

}  // namespace

QString DecodeHelpText(const QByteArray &bytes) {
    QString text = decodeAnyway(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString RestNotShownLine() {
    return QStringLiteral(
        "(ファイルが長すぎるため、ここから先は表示していません / "
        "The file is too long: the rest of it is not shown.)");
}

std::optional<QString> ReadHelpText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(kMaxShownHelpBytes + 1);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    bool isCut = bytes.size() > kMaxShownHelpBytes;
    if (isCut) {
        bytes.truncate(kMaxShownHelpBytes);
        keepWholeLines(bytes);
    }
    // Cut to the lines shown before decoding, so that no more is decoded than is shown (lines
    // ended by "\r" alone and long lines broken up are counted once the text is decoded).
    if (const qsizetype end = afterLine(bytes, kMaxShownHelpLines); end < bytes.size()) {
        bytes.truncate(end);
        isCut = true;
    }
    QString text = DecodeHelpText(bytes);
    bytes = QByteArray();  // four megabytes less while the view takes its copy of the text
    breakLongLines(text);
    if (keepFirstLines(text, kMaxShownHelpLines)) isCut = true;
    if (isCut) {
        if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
        text += RestNotShownLine() + u'\n';
    }
    return text;
}

QPoint PlaceOutside(const QRect &avoid, const QSize &size, const QRect &available) {
    // Beside each edge of avoid, lined up with its top or left edge.
    const std::array<QPoint, 4> besides = {{
        {avoid.right() + 1, avoid.top()},
        {avoid.left() - size.width(), avoid.top()},
        {avoid.left(), avoid.bottom() + 1},
        {avoid.left(), avoid.top() - size.height()},
    }};
    for (size_t i = 0; i < besides.size(); ++i) {
        // Slid along that edge into the room, never across it.
        QPoint place = clampedInto(besides[i], size, available);
        if (i < 2)
            place.setX(besides[i].x());
        else
            place.setY(besides[i].y());
        const QRect window(place, size);
        if (available.contains(window) && !window.intersects(avoid)) return place;
    }
    // No room anywhere: beside an edge as far as the room allows, or in a corner, whichever
    // avoid covers least.
    std::vector<QPoint> places;
    for (const QPoint &beside : besides) places.push_back(clampedInto(beside, size, available));
    for (const QPoint &corner : {available.topLeft(), available.topRight(), available.bottomLeft(),
                                 available.bottomRight()})
        places.push_back(clampedInto(corner, size, available));
    return *std::min_element(places.begin(), places.end(), [&](QPoint a, QPoint b) {
        return coveredArea(QRect(a, size), avoid) < coveredArea(QRect(b, size), avoid);
    });
}

HelpViewer::HelpViewer(const QString &fileName, const QString &text)
    : QWidget(nullptr), fileName_(fileName) {
    setObjectName(kViewerClassName);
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
    retranslateUi();

    widestLine_ = widestLineWidth(text, QFontMetrics(textView_->font()));
    fitInto(QGuiApplication::primaryScreen()->availableGeometry().size());
    textView_->setFocus();
}

void HelpViewer::fitInto(const QSize &available) {
    const QFontMetrics metrics(textView_->font());
    const int frame = 2 * textView_->frameWidth();
    const int margins = 2 * qCeil(textView_->document()->documentMargin());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, textView_);
    const QSize wanted(widestLine_ + margins + frame + scrollBar + textView_->cursorWidth(),
                       metrics.lineSpacing() * kLines + margins + frame);
    resize(wanted.boundedTo(available));
}

void HelpViewer::buildFindBar() {
    findBar_ = new QWidget(this);
    findBar_->setObjectName("findBar");
    findField_ = new QLineEdit(findBar_);
    findField_->setObjectName("findText");
    findLabel_ = new QLabel(findBar_);
    findLabel_->setBuddy(findField_);
    findButton_ = new QPushButton(findBar_);
    findButton_->setAutoDefault(false);
    auto *layout = new QHBoxLayout(findBar_);
    layout->addWidget(findLabel_);
    layout->addWidget(findField_, 1);
    layout->addWidget(findButton_);
    findBar_->hide();

    connect(findField_, &QLineEdit::returnPressed, this, &HelpViewer::findNext);
    connect(findButton_, &QPushButton::clicked, this, &HelpViewer::findNext);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), findBar_);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &HelpViewer::closeFindBar);
}

void HelpViewer::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
}

// The title and the find bar in the application's language; the text shown is the file's.
void HelpViewer::retranslateUi() {
    setWindowTitle(fileName_ + tr(" - メモ帳"));
    findLabel_->setText(tr("検索する文字列(&N):"));
    findButton_->setText(tr("次を検索(&F)"));
    findField_->setAccessibleName(tr("検索する文字列"));
    textView_->setAccessibleName(tr("ヘルプの本文"));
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
