# SPDX-License-Identifier: BSL-1.0

# GDB pretty-printers for the Tallox lists.
#
# Tallox::List, CursorList and IndexedList print as their size, then their
# items as children [0], [1], ..., so that `print`, `set print elements` and
# the variable views of IDEs that drive GDB treat them as they treat
# std::forward_list. A CursorList also says where its cursor stands. The
# lists' iterators print as the item they refer to, or as end or
# before_begin.
#
# The printers read the layout of the lists: a list holds `head_` (the
# sentinel link, whose only member is `next`), `tail_`, `count_` and
# `alloc_`; a CursorList adds `current_` and `previous_`; a node is
# Tallox::BasicListNode<T, VoidPointer>, the link followed by `item`
# (a plain member or a member of an anonymous union). Links through fancy
# pointers are followed when the pointer's only data member is a plain
# pointer; otherwise the list shows its size and says why it shows no items.
#
# Walking a chain is bounded: it stops at the size, at `print elements`, at a
# node seen before (a cycle), at a null link before the size and at
# unreadable memory, and the summary says which of these broke the chain.
#
# register(objfile) adds the printers to one program (the lists' header hook
# does this); register(None) adds them for every program.

import os
import sys

import gdb
import gdb.printing

_COMMON = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "common")
if _COMMON not in sys.path:
    sys.path.insert(0, _COMMON)

from tallox_chains import CURSOR_KINDS, ChainWalk, classify  # noqa: E402

# The search for the cursor's position stops after this many nodes (a
# setting: the walk is in Python).
CURSOR_SEARCH_LIMIT = 100000


class Unfollowable(Exception):
    """A link pointer whose address these printers cannot read."""


def _data_fields(type_):
    """The non-static data members of `type_`, its bases' included."""
    fields = []
    for field in type_.fields():
        if field.is_base_class:
            fields.extend(_data_fields(field.type.strip_typedefs()))
        elif hasattr(field, "bitpos"):
            fields.append(field)
    return fields


def address_of(pointer):
    """The address a link pointer holds, plain or fancy, as an int.

    A fancy pointer is read when its only data member is a plain pointer;
    any other raises Unfollowable."""
    type_ = pointer.type.strip_typedefs()
    if type_.code == gdb.TYPE_CODE_PTR:
        return int(pointer.cast(gdb.lookup_type("unsigned long")))
    if type_.code == gdb.TYPE_CODE_STRUCT:
        fields = _data_fields(type_)
        if len(fields) == 1 and fields[0].type.strip_typedefs().code == gdb.TYPE_CODE_PTR:
            return address_of(pointer[fields[0].name])
    raise Unfollowable(str(type_))


def item_of_node(node):
    """The `item` member of a node value, a plain member or one of an
    anonymous union (GDB's field lookup finds either)."""
    return node["item"]


def _align_of(type_):
    """The alignment of `type_` (Type.alignof where GDB has it)."""
    alignment = getattr(type_, "alignof", None)
    if alignment:
        return alignment
    size = max(1, min(type_.sizeof, 16))
    alignment = 1
    while alignment * 2 <= size and size % (alignment * 2) == 0:
        alignment *= 2
    return alignment


class _Layout(object):
    """How to read the nodes of one list type: the item type, the link type
    and the node type (or, without it, the item's offset in a node)."""

    def __init__(self, list_type, link_type, node_allocator_type):
        self.item_type = list_type.template_argument(0)
        self.link_type = link_type
        self.node_pointer = None
        node_type = _node_type(list_type, link_type, node_allocator_type)
        if node_type is not None:
            self.node_pointer = node_type.pointer()
        else:
            alignment = _align_of(self.item_type)
            self.item_offset = (link_type.sizeof + alignment - 1) // alignment * alignment

    def item_at(self, address):
        """The item of the node at `address`."""
        if self.node_pointer is not None:
            return item_of_node(gdb.Value(address).cast(self.node_pointer).dereference())
        item_pointer = self.item_type.pointer()
        return gdb.Value(address + self.item_offset).cast(item_pointer).dereference()

    def next_of(self, address):
        """The address the link at `address` leads to."""
        link = gdb.Value(address).cast(self.link_type.pointer()).dereference()
        return address_of(link["next"])


def _node_type(list_type, link_type, node_allocator_type):
    """The node type of a list: the type the list's allocator is rebound
    to, or the one GDB finds by name; None when neither is there."""
    try:
        node_type = node_allocator_type.template_argument(0).strip_typedefs()
        if str(node_type).startswith("Tallox::BasicListNode<"):
            return node_type
    except (gdb.error, RuntimeError):
        pass
    name = "Tallox::BasicListNode<%s, %s>" % (list_type.template_argument(0),
                                             link_type.template_argument(0))
    try:
        return gdb.lookup_type(name)
    except gdb.error:
        return None


_layouts = {}


def _layout_for(list_type):
    """The cached _Layout of a list type (a List, CursorList or IndexedList)."""
    key = str(list_type)
    if key not in _layouts:
        fields = dict((field.name, field) for field in _data_fields(list_type))
        _layouts[key] = _Layout(list_type, fields["head_"].type.strip_typedefs(),
                                fields["alloc_"].type.strip_typedefs())
    return _layouts[key]


def _print_limit():
    """GDB's `print elements`, or None when unlimited."""
    try:
        limit = gdb.parameter("print elements")
    except RuntimeError:
        return 200
    if limit is None or limit <= 0:
        return None
    return limit


def _describe(value):
    """A value as GDB prints it, for a one-line summary."""
    try:
        return str(value)
    except gdb.error as error:
        return "<%s>" % error


class _Chain(ChainWalk):
    """The chain of one list value: its sentinel, size and layout."""

    MEMORY_ERRORS = (gdb.MemoryError,)

    def __init__(self, value):
        list_type = value.type.strip_typedefs()
        head = value["head_"]
        self.value = value
        self.count = int(value["count_"])
        self.sentinel = int(head.address.cast(gdb.lookup_type("unsigned long")))
        self.layout = _layout_for(list_type)
        self.unfollowable = None
        try:
            address_of(head["next"])
        except Unfollowable as error:
            self.unfollowable = str(error)

    def next_of(self, address):
        return self.layout.next_of(address)


class ListPrinter(object):
    """Tallox::List, CursorList and IndexedList: the size, the cursor, the
    items as children."""

    def __init__(self, kind, value):
        self.kind = kind
        self.value = value
        self.chain = _Chain(value)

    def to_string(self):
        """The summary: kind, size, a broken chain, the cursor."""
        text = "Tallox::%s of size %d" % (self.kind, self.chain.count)
        if self.chain.unfollowable is not None:
            return text + (" (its links are %s, which these printers cannot follow)"
                           % self.chain.unfollowable)
        problem = self.chain.problem(_print_limit())
        if problem is not None:
            text += " (broken chain: %s)" % problem
        if self.kind in CURSOR_KINDS:
            text += ", " + self._cursor()
        return text

    def _cursor(self):
        """Where the cursor stands."""
        current = address_of(self.value["current_"])
        if current == self.chain.sentinel:
            return "cursor on the sentinel"
        index = self.chain.index_of(current, CURSOR_SEARCH_LIMIT)
        if index is None:
            return "cursor on a node outside the chain"
        item = _describe(self.chain.layout.item_at(current))
        if index < 0:
            return "cursor past [%d] (%s)" % (CURSOR_SEARCH_LIMIT - 1, item)
        return "cursor on [%d] (%s)" % (index, item)

    def children(self):
        """The items, lazily, up to a broken link."""
        if self.chain.unfollowable is not None:
            return
        for index, node in self.chain.walk():
            if index is None:
                return
            yield "[%d]" % index, self.chain.layout.item_at(node)


class IteratorPrinter(object):
    """A list iterator: its item, or end, or before_begin."""

    def __init__(self, list_tag, value):
        self.value = value
        self.list_tag = list_tag

    def to_string(self):
        """The item, or end, or before_begin."""
        try:
            link = address_of(self.value["link_"])
        except Unfollowable as error:
            return "iterator (its link is %s, which these printers cannot follow)" % error
        if link == 0:
            return "end"
        try:
            list_type = gdb.lookup_type(self.list_tag).strip_typedefs()
        except gdb.error:
            return "iterator to the node at 0x%x" % link
        head = [field for field in list_type.fields() if field.name == "head_"][0]
        if _is_sentinel(link, head.bitpos // 8):
            return "before_begin"
        return _layout_for(list_type).item_at(link)


def _is_sentinel(address, head_offset):
    """Whether the link at `address` is the head_ of a list: the vtable
    pointer of a Tallox list stands `head_offset` bytes before it."""
    try:
        word = gdb.Value(address - head_offset).cast(
            gdb.lookup_type("unsigned long").pointer()).dereference()
        symbol = gdb.execute("info symbol %d" % int(word), to_string=True)
    except (gdb.error, gdb.MemoryError):
        return False
    return symbol.startswith("vtable for Tallox::")


class _TalloxPrinters(gdb.printing.PrettyPrinter):
    """Finds the printer for a Tallox list or iterator value."""

    def __init__(self):
        super(_TalloxPrinters, self).__init__("tallox-lists", [])

    def __call__(self, value):
        """A printer for `value`, or None."""
        if value.type.strip_typedefs().code == gdb.TYPE_CODE_REF:
            value = value.referenced_value()
        tag = value.type.strip_typedefs().tag
        if not tag:
            return None
        found = classify(tag)
        if found is None:
            return None
        what, kind, list_tag = found
        if what == "list":
            value, kind = _most_derived(value, kind)
            return ListPrinter(kind, value)
        return IteratorPrinter(list_tag, value)


def _most_derived(value, kind):
    """The list `value` as its dynamic type (an IndexedList seen through a
    List&, say), with that type's kind."""
    try:
        dynamic = value.dynamic_type.strip_typedefs()
        found = classify(dynamic.tag or "")
        if found is not None and found[0] == "list" and found[1] != kind:
            return value.cast(dynamic), found[1]
    except (gdb.error, RuntimeError):
        pass
    return value, kind


def _forget_layouts(event):
    """Drops the cached layouts when GDB loads a program or library anew:
    its types may differ from those of the last build."""
    _layouts.clear()


_watching = []


def register(objfile):
    """Adds the printers for `objfile`, or for every program when None."""
    gdb.printing.register_pretty_printer(objfile, _TalloxPrinters(), replace=True)
    events = getattr(gdb, "events", None)
    if not _watching and events is not None and hasattr(events, "new_objfile"):
        events.new_objfile.connect(_forget_layouts)
        _watching.append(True)
