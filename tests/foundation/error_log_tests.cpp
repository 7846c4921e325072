#include <gtest/gtest.h>

#include "foundation/error_log.h"

namespace quorvel {
namespace {

TEST(error_log, keeps_messages_oldest_first)
{
    error_log& log = error_log::instance();
    std::size_t before = log.entries().size();
    log.append(L"first");
    log.append(L"second");
    ASSERT_EQ(log.entries().size(), before + 2);
    EXPECT_EQ(log.entries()[before], L"first");
    EXPECT_EQ(log.last(), L"second");
}

} // namespace
} // namespace quorvel
