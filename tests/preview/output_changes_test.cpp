/*
 * Checks which written or renamed files OutputChanges reports between two calls of TakeChanged,
 * each of which ends a run and empties the list. The writes must still reach the file interface
 * underneath.
 */
#include "preview/output_changes.h"

#include <gtest/gtest.h>

#include "platform/memory_file_interface.h"

namespace {

using Paths = std::vector<std::string>;

TEST(OutputChanges, TellsTheFilesWrittenWithOtherBytesThanTheLastRun) {
  platform::MemoryFileInterface memory;
  OutputChanges outputs(memory);
  // The first run: nothing for a browser to reload.
  outputs.WriteFile("help/a.html", "a");
  outputs.WriteFile("help/b.html", "b");
  EXPECT_EQ(outputs.TakeChanged(), Paths{});
  EXPECT_EQ(memory.Get("help/b.html"), "b");

  // Two writes with new bytes in one run report the file once. Writing "a" again reports nothing,
  // as the bytes are those of the run before.
  outputs.WriteFile("help/b.html", "b2");
  outputs.WriteFile("help/a.html", "a");
  outputs.WriteFile("help/c.html", "c");  // new: nobody shows it yet
  outputs.WriteFile("help/b.html", "b3");
  EXPECT_EQ(outputs.TakeChanged(), Paths{"help/b.html"});
  EXPECT_EQ(memory.Get("help/b.html"), "b3");

  outputs.WriteFile("help/b.html", "b3");
  EXPECT_EQ(outputs.TakeChanged(), Paths{});
}

TEST(OutputChanges, TellsBothNamesOfARenamedFile) {
  platform::MemoryFileInterface memory;
  memory.Put("HelpImg/Logo.PNG", "PNG");
  OutputChanges outputs(memory);
  ASSERT_TRUE(outputs.RenameNoReplace("HelpImg/Logo.PNG", "HelpImg/logo.png"));
  EXPECT_EQ(outputs.TakeChanged(), (Paths{"HelpImg/Logo.PNG", "HelpImg/logo.png"}));
  // The new name is taken by now, so the rename fails, and a failed rename must leave no names
  // behind.
  EXPECT_FALSE(outputs.RenameNoReplace("HelpImg/Logo.PNG", "HelpImg/logo.png"));
  EXPECT_EQ(outputs.TakeChanged(), Paths{});
}

}  // namespace
