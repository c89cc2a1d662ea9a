#include "barewindow.h"

#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>

namespace bench {

namespace {

// The form's fonts, spelled out with Qt alone: the family it asks for first, then the Japanese
// Gothic fonts a Linux system has, so font matching costs the same in both windows.
QFont formFont(const QString &family, int pixelHeight, bool fixedPitch) {
    QStringList families{family};
    if (fixedPitch) {
        families << QStringLiteral("IPAGothic") << QStringLiteral("IPAexGothic")
                 << QStringLiteral("Noto Sans Mono CJK JP") << QStringLiteral("Noto Sans CJK JP");
    } else {
        families << QStringLiteral("IPAPGothic") << QStringLiteral("IPAexGothic")
                 << QStringLiteral("Noto Sans CJK JP");
    }
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setStyleHint(QFont::SansSerif);
    font.setFixedPitch(fixedPitch);
    return font;
}

QLineEdit *addLineEdit(QWidget *parent, const QRect &geometry, const QFont &font) {
    auto *field = new QLineEdit(parent);
    field->setGeometry(geometry);
    field->setFont(font);
    return field;
}

}  // namespace

BareWindow::BareWindow(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Bare"));
    auto *client = new QWidget(this);
    client->setFixedSize(294, 120);
    client->setFont(formFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, false));
    setCentralWidget(client);
    menuBar()->addMenu(QStringLiteral("設定(&O)"));
    menuBar()->addMenu(QStringLiteral("編集(&E)"));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QFont fieldFont = formFont(QStringLiteral("ＭＳ ゴシック"), 16, true);
    decimal = addLineEdit(client, {76, 16, 201, 24}, fieldFont);
    hex = addLineEdit(client, {76, 48, 201, 24}, fieldFont);
    bytes = addLineEdit(client, {76, 80, 201, 24}, fieldFont);
    bytes->setReadOnly(true);
    connect(decimal, &QLineEdit::textChanged, this, &BareWindow::showFixedDerivedTexts);
    adjustSize();  // the size is settled before the window is made, as the form does
    decimal->setFocus();
}

void BareWindow::showFixedDerivedTexts(const QString &decimalText) {
    const bool empty = decimalText.isEmpty();
    hex->setText(empty ? QString() : QString::fromLatin1(bareHexText));
    bytes->setText(empty ? QString() : QString::fromLatin1(bareBytesText));
}

}  // namespace bench
