/*
 * Tests the order and the size limit of the error log, a single instance shared by the whole
 * process, so earlier tests may have left entries in it.
 */
#include <gtest/gtest.h>

#include "foundation/error_log.h"

namespace quorvel {
namespace {

TEST(error_log, keeps_messages_oldest_first)
{
    error_log& log = error_log::instance();
    // Counting from the present size allows for older entries. The log must still have room for
    // two more, so this has to run before the next test fills it.
    std::size_t before = log.entries().size();
    log.append(L"first");
    log.append(L"second");
    ASSERT_EQ(log.entries().size(), before + 2);
    EXPECT_EQ(log.entries()[before], L"first");
    EXPECT_EQ(log.last(), L"second");
}

TEST(error_log, keeps_only_the_newest_entries)
{
    error_log& log = error_log::instance();
    // Five more than fit: entries 0 to 4 and everything older drop out, which leaves entry 5 at
    // the front.
    for (std::size_t i = 0; i < error_log::kept_entries + 5; ++i)
        log.append(L"entry " + std::to_wstring(i));
    const std::vector<std::wstring> entries = log.entries();
    ASSERT_EQ(entries.size(), error_log::kept_entries);
    EXPECT_EQ(entries.front(), L"entry 5");
    EXPECT_EQ(entries.back(), L"entry " + std::to_wstring(error_log::kept_entries + 4));
}

} // namespace
} // namespace quorvel
