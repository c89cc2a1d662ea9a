// The English translation file: complete as checked in, and still complete when lupdate reads
// the sources again (a new text without its translation, or a translation whose text is gone,
// fails here rather than showing Japanese in the English window).
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    QString type;  // "", "unfinished", "obsolete", "vanished"
};

QList<Message> readMessages(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            message = {context, {}, {}, {}};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            messages.append(message);
        }
    }
    if (xml.hasError()) qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// The messages that are not finished translations, one line each.
QStringList unfinished(const QList<Message> &messages) {
    QStringList lines;
    for (const Message &message : messages) {
        if (!message.type.isEmpty() || message.translation.isEmpty())
            lines << QStringLiteral("%1 [%2] %3")
                         .arg(message.type.isEmpty() ? QStringLiteral("empty") : message.type,
                              message.context, message.source);
    }
    return lines;
}

int accessKeys(const QString &caption) {
    QString text = caption;
    text.remove(QStringLiteral("&&"));
    return int(text.count(u'&'));
}

QSet<QString> placeholders(const QString &text) {
    QSet<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

bool hasJapanese(const QString &text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void everyMessageIsTranslated() {
        const QStringList open = unfinished(readMessages(QStringLiteral(QORV_TS_FILE)));
        QVERIFY2(open.isEmpty(), qPrintable(open.join(u'\n')));
    }

    // lupdate over the sources, into a copy: every text it finds has its translation and no
    // translation is left whose text is gone.
    void lupdateFindsNothingNewOrGone() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath(QStringLiteral("tamsel_en.ts"));
        QVERIFY(QFile::copy(QStringLiteral(QORV_TS_FILE), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(
            QStringLiteral(QORV_LUPDATE),
            {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-ui-lines"),
             QStringLiteral(QORV_SOURCE_DIR), QStringLiteral("-ts"), copy});
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());
        const QStringList open = unfinished(readMessages(copy));
        QVERIFY2(open.isEmpty(), qPrintable(QStringLiteral("run the update_translations target "
                                                           "and translate:\n") +
                                            open.join(u'\n')));
    }

    // A caption keeps its one access key, a message its placeholders, and no translation
    // keeps a Japanese character.
    void translationsKeepKeysAndPlaceholders() {
        for (const Message &message : readMessages(QStringLiteral(QORV_TS_FILE))) {
            const QString where = message.context + u' ' + message.source;
            QVERIFY2(accessKeys(message.translation) == accessKeys(message.source),
                     qPrintable(where));
            QVERIFY2(placeholders(message.translation) == placeholders(message.source),
                     qPrintable(where));
            QVERIFY2(!hasJapanese(message.translation), qPrintable(where));
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
