// velmora-cli archive as a user runs it: what each command prints and its exit status,
// the store chosen by --store or VELMORA_STORE, a file given back and never written
// over another.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmora::test {
namespace {

struct CliRun {
    int status = -1;
    std::string out, err;
};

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
    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // velmora-cli with `args` (a shell's words), in the test's folder, TZ UTC.
    CliRun cli(const std::string& args, const std::string& env = "") const
    {
        const std::string command = "cd '" + folder_.string() + "' && env -u VELMORA_STORE TZ=UTC " + env + " " +
                                    VELMORA_CLI + " " + args + " >out.txt 2>err.txt";
        CliRun r;
        r.status = WEXITSTATUS(std::system(command.c_str()));
        r.out = read(path("out.txt"));
        r.err = read(path("err.txt"));
        return r;
    }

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
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "cold.txt: added 3 readings\n");
    EXPECT_EQ(r.err, "bad.txt: The File contains invalid data (line 2).\n");
    // VELMORA_STORE names the same store.
    r = cli("archive add cold.txt", "VELMORA_STORE=a.sqlite");
    EXPECT_EQ(r.status, 0);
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

    EXPECT_EQ(cli("--store a.sqlite archive file 1 back.txt").status, 0);
    EXPECT_EQ(read(path("back.txt")), kFile);
    // Never over another file, the archive itself least of all.
    r = cli("--store a.sqlite archive file 1 a.sqlite");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "a.sqlite already exists: the archive writes no file over another.\n");
    EXPECT_EQ(cli("--store a.sqlite archive verify").out, "1 files verified\n");
    r = cli("--store a.sqlite archive file 7 seven.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "The archive has no deployment 7.\n");
    EXPECT_FALSE(std::filesystem::exists(path("seven.txt")));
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
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine) << c.args;
    }
}

} // namespace
} // namespace velmora::test
