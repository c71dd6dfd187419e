// velmora-cli archive as a user runs it: what each command prints and its exit status,
// the store chosen by --store or VELMORA_STORE, a file given back and never written
// over another.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli_run.h"

namespace velmora::test {
namespace {

class ArchiveCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velmora-archive-cli.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    static std::string read(const std::string& file) { return readWholeFile(file); }
    CliRun cli(const std::string& args, const std::string& env = "") const { return runCli(folder_, args, env); }

    std::filesystem::path folder_;
};

const std::string kFile = "Cold,Time,Celsius(\260C),Serial Number\r\n"
                          "1,01/06/2026 10:00:00,4.5,000000061\r\n"
                          "2,01/06/2026 10:10:00,Error\r\n"
                          "3,01/06/2026 10:20:00,5.0\r\n";

TEST_F(ArchiveCliTest, AddListReadBackAndVerify)
{
    write("cold.txt", kFile);
    write("bad.txt", "Cold,Time,Celsius(\260C),Serial Number\r\n1,01/06/2026\r\n");
    // One file refused: the others are still added, and the exit status says so.
    CliRun r = cli("--store a.sqlite archive add cold.txt bad.txt");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "cold.txt: added 3 readings\n");
    EXPECT_EQ(r.err, "bad.txt: The File contains invalid data (line 2).\n");
    // VELMORA_STORE names the same store.
    r = cli("archive add cold.txt", "VELMORA_STORE=a.sqlite");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "cold.txt: already archived\n");

    r = cli("--store a.sqlite archive list --serial 61");
    EXPECT_EQ(r.out, "1\t000000061\tCold\t2026-06-01T10:00:00Z\t2026-06-01T10:20:00Z\t3\tcold.txt\n");
    r = cli("--store a.sqlite archive list --json");
    EXPECT_NE(r.out.find("{\"id\": 1, \"serial\": \"000000061\", \"name\": \"Cold\", \"first_utc\": "
                         "\"2026-06-01T10:00:00Z\", \"last_utc\": \"2026-06-01T10:20:00Z\", \"readings\": 3, "
                         "\"file\": \"cold.txt\", \"sha256\": \""),
              std::string::npos)
        << r.out;

    // From 12:05 in Berlin's summer time (10:05 UTC) on: the last two readings, "Error" empty.
    r = cli("--store a.sqlite archive readings --serial 000000061 --from 2026-06-01T12:05:00+02:00");
    EXPECT_EQ(r.out, "deployment,time_utc,time_local,first_value\n"
                     "1,2026-06-01T10:10:00Z,01/06/2026 10:10:00,\n"
                     "1,2026-06-01T10:20:00Z,01/06/2026 10:20:00,5\n");
    r = cli("--store a.sqlite archive readings --serial 61 --to \"01/06/2026 10:00:00\" --format json");
    EXPECT_EQ(r.out, "[\n  {\"deployment\": 1, \"time_utc\": \"2026-06-01T10:00:00Z\", \"time_local\": "
                     "\"01/06/2026 10:00:00\", \"values\": [4.5]}\n]\n");

    EXPECT_EQ(cli("--store a.sqlite archive file 1 back.txt").exitCode, 0);
    EXPECT_EQ(read(path("back.txt")), kFile);
    // Never over another file, the archive itself least of all.
    r = cli("--store a.sqlite archive file 1 a.sqlite");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "a.sqlite already exists: the archive writes no file over another.\n");
    EXPECT_EQ(cli("--store a.sqlite archive verify").out, "1 files verified\n");
    r = cli("--store a.sqlite archive file 7 seven.txt");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "The archive has no deployment 7.\n");
    EXPECT_FALSE(std::filesystem::exists(path("seven.txt")));
}

// A file name holding '=' is an SQLite file, not a server's connection string.
TEST_F(ArchiveCliTest, PathWithEqualsSignIsAnSqliteFile)
{
    write("cold.txt", kFile);
    for (const std::string store : {"./a=b.sqlite", "runs=3.sqlite"}) {
        const CliRun r = cli("--store '" + store + "' archive add cold.txt");
        EXPECT_EQ(r.exitCode, 0) << store << ": " << r.err;
        EXPECT_EQ(r.out, "cold.txt: added 3 readings\n") << store;
        EXPECT_TRUE(std::filesystem::is_regular_file(path(store))) << store;
    }
}

// The report of a logger's deployments in a range: only those with a reading in it,
// each named by its id, file, first and last reading (the logger's clock, in its zone)
// and SHA-256; the statistics over the range only. A stored file that no longer has
// its SHA-256 stops the report, named; the archive itself is never written over.
TEST_F(ArchiveCliTest, ReportOfDeploymentsInARange)
{
#ifndef VELMORA_CLI_REPORT
    GTEST_SKIP() << "velmora-cli is built without the report (VELMORA_GUI=OFF)";
#endif
    if (std::system("command -v pdftotext >/dev/null && command -v sha256sum >/dev/null") != 0)
        GTEST_SKIP() << "poppler-utils missing (scripts/setup.sh installs them)";
    const std::string header = "Fridge,Time,Celsius(\260C),Serial Number\r\n";
    for (const char* day : {"01", "02", "03"})
        write(std::string("day") + day + ".txt", header + "1," + day + "/06/2026 10:00:00,4.0,000000081\r\n2," + day +
                                                     "/06/2026 10:10:00,5.0\r\n3," + day + "/06/2026 10:20:00,6.0\r\n");
    ASSERT_EQ(cli("--store a.sqlite archive add --zone Europe/Berlin day01.txt day02.txt day03.txt").exitCode, 0);

    // Berlin is two hours ahead in June: 10:10 on the 3rd is 08:10 UTC, so the third
    // deployment counts two of its readings.
    CliRun r = cli("--store a.sqlite archive report --serial 81 --from 2026-06-02T00:00:00Z --to "
                   "\"03/06/2026 10:10:00\" --zone Europe/Berlin june.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::system(("cd '" + folder_.string() + "' && pdftotext -layout june.pdf june.txt").c_str());
    const std::string text = read(path("june.txt"));
    auto sha = [&](const std::string& file) {
        std::system(("cd '" + folder_.string() + "' && sha256sum " + file + " > sum.txt").c_str());
        return read(path("sum.txt")).substr(0, 64);
    };
    for (const std::string& expected :
         {std::string("Deployment 2: day02.txt, readings 02/06/2026 10:00:00 to 02/06/2026 10:20:00 (Europe/Berlin)"),
          "SHA-256: " + sha("day02.txt"),
          std::string("Deployment 3: day03.txt, readings 03/06/2026 10:00:00 to 03/06/2026 10:20:00 (Europe/Berlin)"),
          "SHA-256: " + sha("day03.txt"), std::string("2 files compared")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("day01.txt"), std::string::npos) << text;

    // The second deployment's stored fingerprint no longer matches its file.
    r = cli("--store a.sqlite archive report --serial 81 again.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path("a.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, ("UPDATE deployments SET sha256 = '" + std::string(64, '0') + "' WHERE id = 2").c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    r = cli("--store a.sqlite archive report --serial 81 tampered.pdf");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "deployment 2 (day02.txt): the stored file does not match its SHA-256\nNo report was written.\n");
    EXPECT_FALSE(std::filesystem::exists(path("tampered.pdf")));

    const std::string archive = read(path("a.sqlite"));
    r = cli("--store a.sqlite archive report --serial 81 ./a.sqlite");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "./a.sqlite is the archive itself: the report is not written over it.\n");
    EXPECT_EQ(read(path("a.sqlite")), archive);
}

TEST_F(ArchiveCliTest, UsageErrors)
{
    const struct {
        std::string args;
        int status;
        std::string firstLine;
    } cases[] = {
        {"--store 'postgresql://u:secret@127.0.0.1/db' archive list", 2,
         "velmora-cli: --store carries a password: put it in ~/.pgpass or PGPASSWORD instead"},
        {"--store a.sqlite archive add --zone Mars/Olympus x.txt", 2,
         "Unknown time zone Mars/Olympus: give a name such as Europe/Berlin."},
        {"--store a.sqlite archive readings", 2, "velmora-cli: archive readings needs --serial S"},
        {"--store a.sqlite archive readings --serial 1 --from yesterday", 2,
         "velmora-cli: cannot read the time yesterday: write \"DD/MM/YYYY HH:MM:SS\" or ISO 8601 with an offset "
         "(2026-03-29T01:00:00Z)"},
        {"--store a.sqlite archive list --format csv", 2, "velmora-cli: unknown option --format for archive list"},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.args;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine) << c.args;
    }
}

} // namespace
} // namespace velmora::test
