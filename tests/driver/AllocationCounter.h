#pragma once

// This test program replaces the global operator new and delete to count
// the blocks that are live, and to make one chosen allocation fail with
// std::bad_alloc, as an exhausted heap would.

namespace allocation_counter {

// Blocks allocated through operator new and not yet freed.
long Live();

// Allocations attempted so far, failed ones included.
long Attempts();

// Makes the `n`-th allocation attempt from now (1 = the next one) throw
// std::bad_alloc; later ones succeed again.
void FailNth(long n);

// Cancels a failure that has not happened yet.
void Disarm();

// Whether the failure armed by the last FailNth has been thrown.
bool Failed();

}  // namespace allocation_counter
