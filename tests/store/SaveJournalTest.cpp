// The save journal's text: what a save writes reads back exactly, and nothing else is taken.
#include "store/SaveJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numabe {
namespace {

const std::vector<std::string> kPair = {"record_easy.dat", "Settei_Easy.ini"};

TEST(SaveJournal, WhatASaveWritesReadsBackExactly) {
  // Bytes of every kind, line ends and the journal's own last line among them.
  std::string record(1668, '\0');
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i * 7);
  const std::string settei = "[Kaitoran]\r\nStr=\x82\xA0\r\n\r\nend\n";
  const std::vector<TFileContent> files = {{"/data/record_easy.dat", record}, {"/data/Settei_Easy.ini", settei}};
  const std::string text = JournalText(files);
  const auto read = ParseJournal(text, "/data", kPair);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].file, "/data/record_easy.dat");
  EXPECT_EQ((*read)[0].bytes, record);
  EXPECT_EQ((*read)[1].file, "/data/Settei_Easy.ini");
  EXPECT_EQ((*read)[1].bytes, settei);
  // Every shorter text is not a whole journal.
  for (std::size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(ParseJournal(text.substr(0, n), "/data", kPair)) << n;
}

TEST(SaveJournal, TakesOnlyTheNamedFilesEachOnce) {
  for (const char* text : {"numabe-journal 1\n/etc/passwd\n1\nx\nend\n", "numabe-journal 1\n../record_easy.dat\n1\nx\nend\n",
                           "numabe-journal 1\nrecord_easy.dat\n1\nx\nrecord_easy.dat\n1\ny\nend\n",
                           "numabe-journal 1\nrecord_easy.dat\n-1\nx\nend\n", "numabe-journal 1\nend\n",
                           "numabe-journal 2\nrecord_easy.dat\n1\nx\nend\n"}) {
    EXPECT_FALSE(ParseJournal(text, "/data", kPair)) << text;
  }
}

}  // namespace
}  // namespace numabe
