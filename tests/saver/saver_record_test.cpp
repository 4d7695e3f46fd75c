// The background saver's record: its text read back, and the checks that a process it names is
// that saver, tried on this test's own process, which is not.
#include <gtest/gtest.h>

#include <unistd.h>

#include "saver/saver_record.h"

namespace saver {
namespace {

TEST(SaverRecord, ReadsBackWhatItWritesAndNothingElse) {
  const SaverProcess process{4242, 987654321};
  const std::optional<SaverProcess> back = ParseRecord(FormatRecord(process));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pid, process.pid);
  EXPECT_EQ(back->startTime, process.startTime);
  for (const char *text : {"", "\n", "4242\n", "4242 1", "4242 x\n", " 4242 1\n", "-5 1\n", "0 1\n",
                           "1 1\n", "4242 1 2\n", "99999999999 1\n"}) {
    EXPECT_FALSE(ParseRecord(text)) << "'" << text << "'";
  }
}

TEST(SaverRecord, AProcessIsTheSaverOnlyWithTheSameStartProgramAndSwitch) {
  const pid_t self = ::getpid();
  const std::optional<unsigned long long> start = StartTimeOf(self);
  ASSERT_TRUE(start);
  const std::vector<std::filesystem::path> ourProgram{"/proc/self/exe"};
  // This test runs with no arguments, or gtest's: never the saver's lone switch.
  EXPECT_FALSE(IsRecordedSaver({self, *start}, ourProgram));
  EXPECT_FALSE(IsRecordedSaver({self, *start + 1}, ourProgram));
  EXPECT_FALSE(IsRecordedSaver({self, *start}, {"/nonexistent/ravelon"}));
  EXPECT_FALSE(StartTimeOf(0x3fffffff));
}

} // namespace
} // namespace saver
