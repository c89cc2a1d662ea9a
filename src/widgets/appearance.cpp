/*
 * Builds the form's Japanese fonts, the given family first and then Gothic fallbacks of the same
 * pitch, and colours widgets by changing one palette role at a time.
 */
#include "widgets/appearance.h"

#include <QLineEdit>
#include <QWidget>

namespace widgets {

namespace {

// fonts-ipafont-gothic gives IPAGothic and IPAPGothic; fonts-noto-cjk, where present, the Noto
// families. The Windows names are aliased to the IPA fonts by their fontconfig rules.
QStringList fallbackFamilies(Pitch pitch) {
    if (pitch == Pitch::Fixed) {
        return {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"),
                QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")};
    }
    return {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
            QStringLiteral("Noto Sans CJK JP")};
}

// Starts from the widget's current palette, so only this role changes and every other role keeps
// its colour.
void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace

QFont japaneseFont(const QString &family, int pixelHeight, Pitch pitch) {
    QFont font;
    font.setFamilies(QStringList{family} + fallbackFamilies(pitch));
    font.setPixelSize(pixelHeight);
    font.setStyleHint(QFont::SansSerif);
    font.setFixedPitch(pitch == Pitch::Fixed);
    return font;
}

void setBackground(QWidget *widget, const QColor &colour) {
    setPaletteColour(widget, QPalette::Window, colour);
    // Without auto-fill, Qt does not paint the Window colour behind the widget.
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, const QColor &colour) {
    setPaletteColour(widget, QPalette::WindowText, colour);
}

void setButtonFaceBackground(QLineEdit *field) {
    // Base is the colour an edit box fills its text area with; the field's own Button colour takes
    // its place.
    setPaletteColour(field, QPalette::Base, field->palette().color(QPalette::Button));
}

}  // namespace widgets
