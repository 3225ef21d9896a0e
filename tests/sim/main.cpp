// telvane-sim: the simulated instrument bus on a pseudo-terminal, for
// trying the program without instruments and for the end-to-end tests.

#include "devices/Families.h"
#include "sim/SimConfig.h"
#include "sim/SimModels.h"
#include "sim/SimPty.h"
#include "sim/SimServer.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Printed as it stands by --help. The option names are listed again in main, and the two lists
// have to be changed together.
constexpr const char* kUsage = R"(Usage: telvane-sim [options]

Simulates a bus of instruments on a pseudo-terminal. The first line on
standard output is the path of the terminal; open it as the serial port
(for the program: TELVANE_EXTRA_PORTS=<path> telvane). The simulator
serves until it gets SIGINT, SIGTERM or SIGHUP.

Options:
  --device ADDRESS:PROTOCOL:TYPECODE[:BAUD[:FORMAT]]
        An instrument (repeatable). PROTOCOL is modbus or kelvo; TYPECODE
        (0-255) is what the bus search reads: Modbus input register 0,
        Kelvo channel 0 register 0 (one byte). Codes 201-207 answer 200
        first and their own code in the second read (input register 256,
        channel 1 register 0). The family's model, if the simulator has
        one, fills in the rest of the registers. BAUD defaults to 9600;
        FORMAT is 8N2 (Modbus default), 8N1, 8E1, 8O1, or 8N* for either
        stop-bit count (Kelvo default). A pseudo-terminal carries no
        parity, so an instrument on E or O never answers on one.
          --device 1:modbus:149   --device '5:kelvo:200:19200:8N*'
  --holding ADDRESS:REGISTER:TYPE=VALUE
  --input ADDRESS:REGISTER:TYPE=VALUE
        A Modbus holding or input register of the instrument at ADDRESS.
        TYPE is bool, ubyte, byte, uint, int, ulong, long, float, double
        or asciiz<SIZE> (a string of SIZE bytes, even). A value must fit
        its type (bool 0 or 1, ubyte 0 to 255, int -32768 to 32767, ...);
        NAN and INF are taken for float and double. Values of more than
        one register go lowest-order register first.
          --holding 1:10:float=20.5   --holding '1:20:asciiz16=Tank 3'
  --kelvo ADDRESS:CHANNEL:REGISTER:TYPE=VALUE
        A Kelvo parameter; TYPE as above, strings as plain asciiz (at
        most 31 characters).
          --kelvo 5:1:2:float=20.5
  --bus FILE
        Devices and registers from a file, one per line: a device as
        above, optionally after the word "device", or "holding", "input"
        or "kelvo" followed by a register (spaces around a line are
        dropped, those inside a string kept). Blank lines and lines
        starting with # are skipped. Files are read before the other
        options.
  --delay ADDRESS:MS
        Every reply of the instruments at ADDRESS goes out MS milliseconds
        (0-60000) after the request, for trying a host against a late
        instrument. Requests that come meanwhile wait their turn.
          --delay 1:120
  --stall ADDRESS:MS
        The instruments at ADDRESS stay busy MS milliseconds (0-60000)
        with every write they store: its echo goes out that late, and the
        requests that come meanwhile go unheard, for trying a host against
        an instrument that stalls while it writes its memory.
          --stall 1:360
  --link-file PATH
        Also make PATH a symbolic link to the terminal (removed on exit).
  --verbose
        Log every request and reply to standard error.
        (A simulated model that fails on a request is always told there,
        one line; the request is refused, Modbus with exception 04 and
        Kelvo with no answer, and every instrument goes on serving.)
  --help
        Show this text.

Integers may be written in hex (0x95); reals use a point (20.5).
)";

// A signal handler gets no argument of ours, so it finds the server here. Null while no server
// runs, and the handler then does nothing.
std::atomic<sim::PtyServer*> g_server = nullptr;

// Only asks the server to stop. Removing the link and choosing the exit status are left to serve,
// after run has returned, because little else may be done inside a handler.
extern "C" void onSignal(int)
{
    if (sim::PtyServer* server = g_server.load())
        server->stop();
}

void catchSignals()
{
    // The flags stay zero, so SA_RESTART is off: a blocking call that one of these signals
    // interrupts can fail with EINTR instead of quietly resuming.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &action, nullptr);
    // By default a write to a closed pipe, such as a log whose reader has gone, would kill the
    // process before the link is removed. Ignored, the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
}

// The whole text, whatever bytes it holds.
void complain(const QString& text)
{
    const QByteArray line = QStringLiteral("telvane-sim: %1\n").arg(text).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

// Each entry of an option, the error naming the option and the entry.
template <typename Add>
void addEach(const QCommandLineParser& options, const char* option, Add add)
{
    // Entries are taken in the order given, and the first bad one ends the run through the
    // rethrown error. Other exception types pass through without the prefix.
    for (const QString& spec : options.values(QString::fromLatin1(option))) {
        try {
            add(spec);
        } catch (const sim::ConfigError& e) {
            throw sim::ConfigError(QStringLiteral("--%1 %2: %3").arg(QLatin1String(option), sim::quoted(spec), e.text));
        }
    }
}

// Builds the bus from the options; false after a complaint.
bool buildBus(const QCommandLineParser& options, sim::Bus& bus)
{
    sim::BusBuilder builder(bus);
    try {
        // The kinds of option are read in this fixed order, whatever their order on the command
        // line. A --holding may therefore stand before the --device it belongs to, and options can
        // add to instruments that a bus file set up.
        for (const QString& file : options.values(QStringLiteral("bus")))
            builder.file(file);
        addEach(options, "device", [&](const QString& spec) { builder.device(spec); });
        addEach(options, "holding", [&](const QString& spec) { builder.modbusRegister(sim::Table::Holding, spec); });
        addEach(options, "input", [&](const QString& spec) { builder.modbusRegister(sim::Table::Input, spec); });
        addEach(options, "kelvo", [&](const QString& spec) { builder.kelvoRegister(spec); });
        addEach(options, "delay", [&](const QString& spec) { builder.delay(spec); });
        addEach(options, "stall", [&](const QString& spec) { builder.stall(spec); });
    } catch (const sim::ConfigError& e) {
        complain(e.text);
        // The bus may be partly filled by now, so the caller must not serve it.
        return false;
    }
    return true;
}

// A link left by an earlier run is replaced; anything else at the path is not.
bool makeLink(const QString& link, const QString& target)
{
    const QFileInfo info(link);
    // Tested before exists(), which follows links: a link to a terminal that is gone counts as not
    // existing, and symlink would then fail on the path still taken. unlink removes the link
    // itself, not what it points to.
    if (info.isSymLink())
        ::unlink(QFile::encodeName(link).constData());
    else if (info.exists()) {
        complain(QStringLiteral("%1 exists and is not a symbolic link").arg(link));
        return false;
    }
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) != 0) {
        complain(QStringLiteral("cannot link %1: %2").arg(link, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    return true;
}

// Removes the link only while it still points to this run's terminal, since another simulator may
// have put its own in its place. Both sides are compared as absolute paths.
void removeLink(const QString& link, const QString& target)
{
    if (QFileInfo(link).symLinkTarget() == QFileInfo(target).absoluteFilePath())
        ::unlink(QFile::encodeName(link).constData());
}

int serve(sim::Bus& bus, const QString& link, bool verbose)
{
    // Declared before the server that uses it, so it is destroyed after it.
    sim::Pty pty;
    // Left empty without --verbose.
    sim::PtyServer::Log log;
    if (verbose)
        log = [](const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); };
    sim::PtyServer server(bus, pty, log);
    if (!link.isEmpty() && !makeLink(link, pty.slavePath()))
        return 1;
    // The link is made before this line goes out, so a script that waits for the path can use the
    // link at once. Into a pipe stdout is buffered in full, and without the flush the reader would
    // wait for as long as the simulator serves.
    std::printf("%s\n", pty.slavePath().toLocal8Bit().constData());
    std::fflush(stdout);
    // Set before the handlers are installed, so that the first signal caught already finds the
    // server.
    g_server = &server;
    catchSignals();
    const bool clean = server.run();
    // The handlers stay installed after run returns. Cleared here, the pointer cannot lead a late
    // signal to a destroyed server.
    g_server = nullptr;
    if (!link.isEmpty())
        removeLink(link, pty.slavePath());
    if (!clean)
        complain(QStringLiteral("the terminal broke down"));
    return clean ? 0 : 1;
}

} // namespace

// Exit status: 0 after a normal stop or --help, 1 when the terminal or the link fails, 2 for a bad
// command line or bus description.
int main(int argc, char** argv)
{
    QStringList arguments;
    // No QCoreApplication is created, so the list is built by hand. The parser skips its first
    // entry as the program name, which is why argv[0] goes in too.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser options;
    // Makes -device mean --device instead of a cluster of one-letter options.
    options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The third field, a value name, is what makes these options take a value; the two flags below
    // have none.
    for (const char* name : {"device", "holding", "input", "kelvo", "delay", "stall", "bus", "link-file"})
        options.addOption({QString::fromLatin1(name), QString(), QStringLiteral("value")});
    options.addOption({{QStringLiteral("v"), QStringLiteral("verbose")}, QString()});
    options.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QString()});
    // parse reports a failure and returns, whereas process would print its own message and exit.
    // Since it comes before the help test, an unknown option is refused even next to --help.
    if (!options.parse(arguments)) {
        // Qt's own text would quote an unknown option whole.
        const QStringList unknown = options.unknownOptionNames();
        complain((unknown.isEmpty() ? options.errorText()
                                    : QStringLiteral("unknown option %1").arg(sim::quoted(unknown.first())))
                 + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (options.isSet(QStringLiteral("help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options.positionalArguments().isEmpty()) {
        complain(QStringLiteral("unexpected argument %1 (see --help)")
                     .arg(sim::quoted(options.positionalArguments().first())));
        return 2;
    }

    // The families and models have to be registered before buildBus, which fills in each device's
    // registers from its family's model.
    registerFamilies();
    sim::registerModels();
    // Shared by all instruments and independent of --verbose, so a failing model is always
    // reported.
    sim::Instrument::faultLog = complain;
    sim::Bus bus;
    if (!buildBus(options, bus))
        return 2;
    // Also catches what is thrown while the terminal is being opened, not just while serving.
    try {
        return serve(bus, options.value(QStringLiteral("link-file")), options.isSet(QStringLiteral("verbose")));
    } catch (const std::exception& e) {
        complain(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
