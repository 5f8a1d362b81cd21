// The floor of the command-line modes as whole processes, beside iconv: a
// bare pass that reads a file, decodes it whole through the bare codec and
// splits the text into its lines at CR, printing how many there are.
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QFile file(app.arguments().value(1));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const QString text = QStringDecoder("windows-31j").decode(file.readAll());
    qsizetype lines = 0;
    for (QStringView line : QStringView(text).tokenize(u'\r'))
        lines += line.isEmpty() ? 0 : 1;
    std::printf("%lld\n", static_cast<long long>(lines));
    return 0;
}
