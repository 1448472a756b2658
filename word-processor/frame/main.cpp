// Scrivora, the word processor.
#include "OnlineWeb.h"
#include "Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    OnlineWeb::prepareEmbeddedBrowser();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    ScrivoraProgram program;
    program.start(app.arguments().mid(1));
    const int result = app.exec();
    program.finish();
    return result;
}
