#include "containers/List.h"

#include <gtest/gtest.h>

TEST(CursorListTest, StartsEmpty) {
  Tallox::List<int> list;
  EXPECT_TRUE(list.empty());
}
