// The command lines as a user and an integrator meet them: Dashview's --help, --version and
// usage errors, tripsim's own --version beside the board's --board-version, and the manual
// pages against what the programs print (every option, every setting) and against man's
// own checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/process_harness.h"

namespace dashview::testing {
namespace {

const std::string kSource =
    std::getenv("DASHVIEW_SOURCE_DIR") ? std::getenv("DASHVIEW_SOURCE_DIR") : "";
const std::string kManDir = MAN_DIR;

// The lines of a text between the line `from` and the next line that is a heading (no
// indent), or the end.
std::string Section(const std::string& text, const std::string& from) {
    size_t start = text.find("\n" + from + "\n");
    if (start == std::string::npos) return "";
    start += from.size() + 2;
    std::smatch next;
    std::string rest = text.substr(start);
    static const std::regex heading("\n[^ \n]");
    return std::regex_search(rest, next, heading) ? rest.substr(0, next.position(0) + 1) : rest;
}

// Whether some line of text begins (after its indent) with word, followed by a space or its end.
bool HasItem(const std::string& text, const std::string& word) {
    std::string quoted = std::regex_replace(word, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    return std::regex_search(text, std::regex("(^|\n) +" + quoted + "( |\n|$)"));
}

std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The settings a --help text lists: a name alone on its line, indented by two.
std::vector<std::string> HelpSettings(const std::string& help) {
    return Matches(help, R"((?:^|\n)  ([A-Z][A-Z0-9_]+)(?=\n))");
}

// The entries of a list of settings: name -> the lines under it (indented by six).
std::map<std::string, std::string> HelpEntries(const std::string& section) {
    std::map<std::string, std::string> entries;
    std::string current;
    for (const std::string& line : Matches(section, "([^\n]*)\n")) {
        if (line.rfind("      ", 0) == 0) {
            if (!current.empty()) entries[current] += line + "\n";
        } else if (line.rfind("  ", 0) == 0) {
            current = line.substr(2);
            entries[current];
        }
    }
    return entries;
}

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(kSource.empty()) << "DASHVIEW_SOURCE_DIR is not set"; }
    ProgramRun Run(const std::vector<std::string>& argv) {
        return RunProgram(argv, BaseEnvironment(dir_.Path()), dir_.Path());
    }
    // The page as man shows it, without hyphenation or justification.
    std::string Rendered(const std::string& page) {
        std::vector<std::string> env = BaseEnvironment(dir_.Path());
        env.push_back("MANWIDTH=200");
        ProgramRun run =
            RunProgram({"man", "--nh", "--nj", "-E", "UTF-8", "-l", page}, env, dir_.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
    TempDir dir_;
};

TEST_F(CommandLine, HelpListsEveryArgumentEverySettingOfTheReadmeAndTheExitStatuses) {
    ProgramRun run = Run({DASHVIEW, "--help"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "usage: Dashview [--trace] [--help] [--version] [2]");
    std::string arguments = Section(run.out, "arguments:");
    for (const char* argument : {"--trace", "--help", "--version", "2"})
        EXPECT_TRUE(HasItem(arguments, argument)) << argument << " in\n" << arguments;

    // The README's table of settings is what an integrator reads; each of them, and the state
    // folder, has its meaning and its default in the help.
    std::string readme = ReadWholeFile(kSource + "/README.md");
    std::string table = readme.substr(readme.find("## Settings (environment)"));
    table = table.substr(0, table.find("\n## "));
    std::vector<std::string> documented = Matches(table, R"(\n\| `(DASHVIEW_[A-Z_]+)`)");
    documented.push_back("DASHVIEW_STATE_DIR");
    ASSERT_GE(documented.size(), 8u) << "the README's table was not found";
    std::map<std::string, std::string> entries = HelpEntries(Section(run.out, "environment:"));
    for (const std::string& name : documented) {
        ASSERT_TRUE(entries.count(name)) << name << " in\n" << run.out;
        const std::string& body = entries[name];
        size_t defaultAt = body.find("      default: ");
        EXPECT_NE(defaultAt, std::string::npos) << name << ":\n" << body;
        EXPECT_GT(defaultAt, 10u) << name << " has no meaning:\n" << body;
    }

    std::string exits = Section(run.out, "exit status:");
    EXPECT_EQ(Matches(exits, R"((?:^|\n)  ([0-9]+) )"),
              (std::vector<std::string>{"0", "1", "2", "64"}));
    for (const std::string& line : Matches(run.out, "([^\n]*)\n"))
        EXPECT_LE(line.size(), 79u) << line;
}

// A DASHVIEW_ setting that the programs read but the help leaves out would be found by nobody.
TEST_F(CommandLine, EverySettingTheProgramsReadIsInTheHelp) {
    ProgramRun run = Run({DASHVIEW, "--help"});
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> listed = HelpSettings(Section(run.out, "environment:"));
    std::set<std::string> helped(listed.begin(), listed.end());
    std::set<std::string> read;
    for (const char* folder :
         {"platform", "link", "state", "display", "shell", "update", "launcher", "keys"}) {
        std::filesystem::path root = std::filesystem::path(kSource) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            std::string ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            for (const std::string& name :
                 Matches(ReadWholeFile(entry.path()), R"re("(DASHVIEW_[A-Z0-9_]+)")re"))
                read.insert(name);
        }
    }
    ASSERT_TRUE(read.count("DASHVIEW_REGISTRY")) << "the sources were not found";
    for (const std::string& name : read) EXPECT_TRUE(helped.count(name)) << name;
}

TEST_F(CommandLine, VersionIsTheProjectsVersion) {
    std::string version = ProjectVersion();
    ASSERT_FALSE(version.empty());
    struct Case {
        const char* program;
        std::string expected;
    } cases[] = {{DASHVIEW, "Dashview " + version + "\n"}, {TRIPSIM, "tripsim " + version + "\n"}};
    for (const Case& c : cases) {
        ProgramRun run = Run({c.program, "--version"});
        EXPECT_EQ(run.status, 0) << c.program;
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CommandLine, AnUnknownArgumentIsStatus64WithTheUsageOnStandardError) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"-h"}, {"--trace", "--nope"}, {"3"}, {"2", "--help=all"}, {""}};
    for (const auto& arguments : cases) {
        std::vector<std::string> argv{DASHVIEW};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ProgramRun run = Run(argv);
        SCOPED_TRACE(arguments.back());
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Dashview: unknown argument '" + arguments.back() +
                               "'\nusage: Dashview [--trace] [--help] [--version] [2]\n");
    }
}

TEST_F(CommandLine, TripsimHelpEndsWellAndTheBoardsVersionHasItsOwnOption) {
    ProgramRun help = Run({TRIPSIM, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--board-version TEXT"), std::string::npos) << help.out;
    // The board's version is no longer taken by --version, and is still checked.
    ProgramRun bad = Run({TRIPSIM, "--pty", dir_.File("tty"), "--board-version", "1.0"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--board-version needs five characters"), std::string::npos) << bad.err;
}

// The manual pages are written by hand: every option and every setting that the programs
// print must be in them, each as an item of its section.
TEST_F(CommandLine, ManualPagesNameEveryOptionAndSettingThatTheHelpPrints) {
    ProgramRun dashview = Run({DASHVIEW, "--help"});
    ProgramRun tripsim = Run({TRIPSIM, "--help"});
    ASSERT_EQ(dashview.status, 0);
    ASSERT_EQ(tripsim.status, 0);
    std::vector<std::string> settings = HelpSettings(dashview.out);
    ASSERT_FALSE(settings.empty());

    std::string page = Rendered(kManDir + "/Dashview.1");
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT",
                                "FILES", "EXIT STATUS", "SEE ALSO"})
        EXPECT_NE(page.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    std::string options = Section(page, "OPTIONS");
    for (const std::string& argument :
         Matches(Section(dashview.out, "arguments:"), R"((?:^|\n)  (\S+))"))
        EXPECT_TRUE(HasItem(options, argument)) << argument << " in\n" << options;
    for (const std::string& name : settings)
        EXPECT_TRUE(HasItem(Section(page, "ENVIRONMENT"), name)) << "Dashview(1): " << name;
    for (const char* file : {"/etc/dashview/registry.reg", "/var/lib/dashview/TRIP.ini",
                             "/var/lib/dashview/Trip.dat", "/etc/default/dashview"})
        EXPECT_TRUE(HasItem(Section(page, "FILES"), file)) << file;
    for (const char* status : {"0", "1", "2", "64"})
        EXPECT_TRUE(HasItem(Section(page, "EXIT STATUS"), status)) << status;

    // Bootpick's programs inherit its environment: the same settings.
    std::string bootpick = Rendered(kManDir + "/Bootpick.1");
    for (const std::string& name : settings)
        EXPECT_TRUE(HasItem(Section(bootpick, "ENVIRONMENT"), name)) << "Bootpick(1): " << name;
    EXPECT_TRUE(HasItem(Section(bootpick, "FILES"), "/var/lib/dashview/Trip.dat"));

    std::string tripsimPage = Section(Rendered(kManDir + "/tripsim.1"), "OPTIONS");
    std::vector<std::string> tripsimOptions = Matches(tripsim.out, R"((--[a-z][a-z-]*))");
    ASSERT_GE(tripsimOptions.size(), 20u);
    for (const std::string& option : tripsimOptions)
        EXPECT_TRUE(HasItem(tripsimPage, option)) << "tripsim(1): " << option;
}

TEST_F(CommandLine, ManualPagesCarryTheProjectsVersionAndPassMansOwnChecks) {
    std::string version = ProjectVersion();
    for (const char* name : {"Dashview.1", "Bootpick.1", "tripsim.1"}) {
        std::string page = kManDir + "/" + name;
        std::string source = ReadWholeFile(page);
        EXPECT_NE(source.find("\"Dashview " + version + "\""), std::string::npos) << name;
        // What lintian runs over every page of a package: warnings of the formatter.
        std::vector<std::string> env = BaseEnvironment(dir_.Path());
        ProgramRun run = RunProgram(
            {"man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page}, env, dir_.Path());
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.err, "") << name;
        EXPECT_FALSE(run.out.empty()) << name;
    }
}

// Installed, the pages land where man looks for them and tripsim on the PATH (a technician's
// tool); the display programs stay in their own folder beside their libraries.
TEST_F(CommandLine, InstallPutsThePagesIntoShareManMan1AndTripsimIntoBin) {
    std::string prefix = dir_.File("prefix");
    ProgramRun run = RunProgram({"cmake", "--install", BUILD_DIR, "--prefix", prefix},
                                BaseEnvironment(dir_.Path()), dir_.Path(), 120000);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const char* file : {"share/man/man1/Dashview.1", "share/man/man1/Bootpick.1",
                             "share/man/man1/tripsim.1", "bin/tripsim"})
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix + "/" + file)) << file;
    EXPECT_EQ(ReadWholeFile(prefix + "/share/man/man1/Dashview.1"),
              ReadWholeFile(kManDir + "/Dashview.1"));
    ProgramRun installed = Run({prefix + "/bin/tripsim", "--version"});
    EXPECT_EQ(installed.out, "tripsim " + ProjectVersion() + "\n");
}

}  // namespace
}  // namespace dashview::testing
