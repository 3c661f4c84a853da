#pragma once

// The program's tests. Each writes its banner and its lines to standard
// output and reports any failure itself (see TestFrame.h); none returns a
// result and no exception leaves one.

// Plain lists (PlainLists.cpp).
void TestPushPop1();
void TestFoo1();

// Lists of records (RecordLists.cpp).
void TestPushPop2();
void TestCopy();
void TestAssign1();
void TestAssign2();
void TestFoo2();
void TestPerson1();
void TestPerson2();

// The cursor: walking, writing, inserting and removing (Cursors.cpp).
void TestCursor1();
void TestCursor2();
void TestCursor3();
void TestCursor4();
void TestInsert1();
void TestInsert2();
void TestRemove1();
void TestRemove2();

// Access by position and its error (Indexing.cpp).
void TestIndex1();
void TestIndex2();
void TestIndex3();
void TestEH();

// Appends `count` records to a heap list, assigns it to a second one and
// deletes both, timing each step (Stress.cpp).
void TestStress(int count);

// Runs all the tests above, in the program's order.
void RunAllTests();
