// SPDX-License-Identifier: BSL-1.0

#pragma once

#include "driver/Clock.h"

// The bodies of the program's tests. Each writes its lines to standard
// output; an exception that leaves one is reported by the frame it runs in
// (see TestFrame.h). ProgramTest.h names them, gives their report forms and
// puts them in order.
namespace Bodies {

// Plain lists (PlainLists.cpp).
void PushPop1();
void Foo1();

// Lists of records (RecordLists.cpp).
void PushPop2();
void Copy();
void Assign1();
void Assign2();
void Foo2();
void Person1();
void Person2();

// The cursor: walking, writing, inserting and removing (Cursors.cpp).
void Cursor1();
void Cursor2();
void Cursor3();
void Cursor4();
void Insert1();
void Insert2();
void Remove1();
void Remove2();

// Access by position and its error (Indexing.cpp).
void Index1();
void Index2();
void Index3();
void EH();

// Appends `count` records to a heap list, assigns it to a second one and
// deletes both, timing each step by `clock` (Stress.cpp).
void Stress(int count, Clock clock);

}  // namespace Bodies
