#include "containers/List.h"

#include <gtest/gtest.h>

TEST(IndexedListTest, StartsEmpty) {
  Tallox::List<int> list;
  EXPECT_TRUE(list.empty());
}
