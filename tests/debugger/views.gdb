# SPDX-License-Identifier: BSL-1.0

# GDB's views of the lists in ListsInView, with the printers the program
# loads itself. CompareDebuggerViews.cmake compares the output from the
# marker line on with expected_gdb.txt.
set width 0
set height 0
set confirm off
break Inspect
run
up
echo === views ===\n
info auto-load python-scripts tallox
python import tallox_printers
echo --- lists: empty, one item, many, items of each type\n
print empty
print one
print many
print words
print points
print people
print nested
print pointers
echo --- the cursor in each state; past the search limit (here 2)\n
print cursor_new
print cursor_first
print cursor_middle
print cursor_last
print cursor_empty
print cursor_words
print cursor_stale
print indexed
print base_ref
python tallox_printers.CURSOR_SEARCH_LIMIT = 2
print cursor_middle
print cursor_last
python tallox_printers.CURSOR_SEARCH_LIMIT = 100000
echo --- iterators\n
print at_begin
print at_third
print at_end
print at_before_begin
print at_word
print at_person
echo --- std::pmr, fancy pointers, and fancy pointers the printers cannot follow\n
print pmr_list
print pmr_cursor
print fancy
print fancy_cursor
print fancy_at_begin
print fancy_at_end
print masked
print masked_at_begin
echo --- nodes from the node pool\n
print pool_list
print pool_cursor
print pool_indexed
print pool_at_second
echo --- broken chains\n
print cycle
print to_sentinel
print cut
print overlong
echo --- print elements: items and checks stop at the limit\n
set print elements 3
print many
print cycle
set print elements 200
echo --- the item of both node shapes\n
python print(tallox_printers.item_of_node(gdb.parse_and_eval("plain_node")))
python print(tallox_printers.item_of_node(gdb.parse_and_eval("union_node")))
echo --- the program repairs the chains and exits\n
continue
