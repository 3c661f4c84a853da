# SPDX-License-Identifier: BSL-1.0

# LLDB formatters for the Tallox lists: summaries and synthetic children.
#
#   command script import /usr/share/tallox/lldb/tallox_lldb.py
#
# (in ~/.lldbinit, or at LLDB's prompt). Tallox::List, CursorList and
# IndexedList show their size, and a CursorList where its cursor stands, as
# the summary; their items are the children [0], [1], ..., fetched only as
# far as LLDB shows them (target.max-children-count). The lists' iterators
# show the item they refer to, or end or before_begin.
#
# The formatters read the layout of the lists: a list holds `head_` (the
# sentinel link, whose only member is `next`), `tail_`, `count_` and
# `alloc_` (the allocator rebound to the node type); a CursorList adds
# `current_` and `previous_`; a node is Tallox::BasicListNode<T, VoidPointer>,
# the link followed by `item` (a plain member or a member of an anonymous
# union). Links through fancy pointers are followed when the pointer's only
# data member is a plain pointer; otherwise the list shows its size and says
# why it shows no items.
#
# Walking a chain is bounded: it stops at the size, at the children LLDB
# shows, at a node seen before (a cycle), at a null link before the size and
# at unreadable memory, and the summary says which of these broke the chain.

import os
import sys

import lldb

_COMMON = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "common")
if _COMMON not in sys.path:
    sys.path.insert(0, _COMMON)

from tallox_chains import CURSOR_KINDS, ChainWalk, classify  # noqa: E402

_TYPE_REGEX = r"^Tallox::(List|CursorList|IndexedList)<.+>(::Iterator<(true|false)>)?$"

# The search for the cursor's position stops after this many nodes (a
# setting: the walk is in Python).
CURSOR_SEARCH_LIMIT = 100000


def _data_fields(type_, offset=0):
    """(name, offset, type) of each data member of `type_`, its bases'
    included, offsets from the start of `type_`."""
    type_ = type_.GetCanonicalType()
    fields = []
    for index in range(type_.GetNumberOfDirectBaseClasses()):
        base = type_.GetDirectBaseClassAtIndex(index)
        fields.extend(_data_fields(base.GetType(), offset + base.GetOffsetInBytes()))
    for index in range(type_.GetNumberOfFields()):
        field = type_.GetFieldAtIndex(index)
        fields.append((field.GetName(), offset + field.GetOffsetInBytes(), field.GetType()))
    return fields


def find_field(type_, name):
    """(offset, type) of the data member `name` of `type_`, also when it is
    a member of an anonymous union or struct; None when there is none."""
    for field_name, offset, field_type in _data_fields(type_):
        if field_name == name:
            return offset, field_type
        if not field_name:
            inner = find_field(field_type, name)
            if inner is not None:
                return offset + inner[0], inner[1]
    return None


def item_of_node(node):
    """The `item` member of a node value (plain or in an anonymous union)."""
    found = find_field(node.GetType(), "item")
    if found is None:
        return None
    return node.CreateValueFromAddress("item", node.GetLoadAddress() + found[0], found[1])


def pointer_offset(pointer_type):
    """Where a link pointer type keeps its address: 0 for a plain pointer,
    the offset of the only data member of a fancy pointer that is a plain
    pointer, or None."""
    pointer_type = pointer_type.GetCanonicalType()
    if pointer_type.IsPointerType():
        return 0
    fields = _data_fields(pointer_type)
    if len(fields) == 1 and fields[0][2].GetCanonicalType().IsPointerType():
        return fields[0][1]
    return None


def _align_of(type_):
    """The alignment of `type_`, from its members (LLDB 14 does not say)."""
    type_ = type_.GetCanonicalType()
    if type_.IsArrayType():
        return _align_of(type_.GetArrayElementType())
    fields = _data_fields(type_)
    if type_.GetTypeClass() & (lldb.eTypeClassClass | lldb.eTypeClassStruct | lldb.eTypeClassUnion):
        alignment = 1
        for _, _, field_type in fields:
            alignment = max(alignment, _align_of(field_type))
        if type_.IsPolymorphicClass():
            alignment = max(alignment, 8)
        return alignment
    return max(1, min(type_.GetByteSize(), 16))


class _Layout(object):
    """How to read the nodes of one list type: the item's offset and type in
    a node, and where a link keeps its next address."""

    def __init__(self, link_type, item_type, node_type, head_offset):
        self.head_offset = head_offset
        self.item_type = item_type
        next_offset, next_type = find_field(link_type, "next")
        self.unfollowable = None
        in_pointer = pointer_offset(next_type)
        if in_pointer is None:
            self.unfollowable = next_type.GetCanonicalType().GetName()
            in_pointer = 0
        self.pointer_offset = in_pointer
        self.next_offset = next_offset + in_pointer
        found = None
        if node_type is not None and node_type.IsValid() and \
                node_type.GetName().startswith("Tallox::BasicListNode<"):
            found = find_field(node_type, "item")
        if found is not None:
            self.item_offset, self.item_type = found
        else:
            alignment = _align_of(item_type)
            link_size = link_type.GetByteSize()
            self.item_offset = (link_size + alignment - 1) // alignment * alignment

    def next_of(self, process, address):
        """The address the link at `address` leads to; raises on bad
        memory."""
        error = lldb.SBError()
        following = process.ReadPointerFromMemory(address + self.next_offset, error)
        if not error.Success():
            raise MemoryError(address)
        return following

    def item_at(self, parent, name, address):
        """The item of the node at `address`, as a child of `parent`."""
        return parent.CreateValueFromAddress(name, address + self.item_offset, self.item_type)


_layouts = {}


def _layout_for(list_type):
    """The cached _Layout of a list type (per module, which a rebuild
    replaces): the node type is the one its allocator is rebound to."""
    list_type = list_type.GetCanonicalType()
    key = (list_type.GetName(), str(list_type.GetModule().GetUUIDString()))
    if key not in _layouts:
        fields = dict((name, (offset, type_)) for name, offset, type_ in _data_fields(list_type))
        head_offset, link_type = fields["head_"]
        node_type = fields["alloc_"][1].GetCanonicalType().GetTemplateArgumentType(0)
        _layouts[key] = _Layout(link_type, list_type.GetTemplateArgumentType(0), node_type,
                                head_offset)
    return _layouts[key]


def _layout_for_iterator(target, iterator_type, list_name):
    """The _Layout of the list an iterator belongs to: from the list type
    when LLDB finds it by name, otherwise from the iterator's own link
    pointer and the reference its operator* returns."""
    list_type = target.FindFirstType(list_name)
    if list_type.IsValid():
        return _layout_for(list_type)
    iterator_type = iterator_type.GetCanonicalType()
    item_type = None
    for index in range(iterator_type.GetNumberOfMemberFunctions()):
        function = iterator_type.GetMemberFunctionAtIndex(index)
        if function.GetName() == "operator*":
            item_type = function.GetReturnType().GetDereferencedType().GetUnqualifiedType()
    found = find_field(iterator_type, "link_")
    if item_type is None or found is None:
        return None
    pointer_type = found[1].GetCanonicalType()
    if not pointer_type.IsPointerType():
        fields = _data_fields(pointer_type)
        if len(fields) != 1 or not fields[0][2].GetCanonicalType().IsPointerType():
            return None
        pointer_type = fields[0][2].GetCanonicalType()
    # The head_ follows the list's vtable pointer.
    return _Layout(pointer_type.GetPointeeType(), item_type, None, pointer_type.GetByteSize())


def _children_limit(valobj):
    """LLDB's target.max-children-count, or 256."""
    debugger = valobj.GetTarget().GetDebugger()
    values = debugger.GetInternalVariableValue("target.max-children-count",
                                               debugger.GetInstanceName())
    try:
        return int(values.GetStringAtIndex(0))
    except (TypeError, ValueError):
        return 256


def _describe(value, depth=0):
    """A short one-line text for a value: its summary, its value, or its
    members in braces."""
    text = value.GetSummary() or value.GetValue()
    if text is not None:
        return text
    if depth >= 2 or value.GetNumChildren() == 0:
        return "{...}" if value.GetNumChildren() else "{}"
    parts = []
    for index in range(value.GetNumChildren()):
        child = value.GetChildAtIndex(index)
        parts.append("%s=%s" % (child.GetName(), _describe(child, depth + 1)))
    return "{" + ", ".join(parts) + "}"


def _plain(valobj):
    """The value itself, without synthetic children or a reference."""
    valobj = valobj.GetNonSyntheticValue()
    if valobj.GetType().IsReferenceType():
        valobj = valobj.Dereference().GetNonSyntheticValue()
    return valobj


class _Chain(ChainWalk):
    """The chain of one list value: its sentinel, size and layout."""

    def __init__(self, valobj):
        valobj = _plain(valobj)
        self.valobj = valobj
        self.process = valobj.GetProcess()
        self.layout = _layout_for(valobj.GetType())
        self.count = valobj.GetChildMemberWithName("count_").GetValueAsUnsigned()
        self.sentinel = valobj.GetLoadAddress() + self.layout.head_offset

    def next_of(self, address):
        return self.layout.next_of(self.process, address)


def _list_summary(valobj, kind):
    """size=N, a broken chain, and the cursor."""
    chain = _Chain(valobj)
    text = "size=%d" % chain.count
    if chain.layout.unfollowable is not None:
        return text + (" (its links are %s, which these formatters cannot follow)"
                       % chain.layout.unfollowable)
    problem = chain.problem(_children_limit(valobj))
    if problem is not None:
        text += " (broken chain: %s)" % problem
    if kind not in CURSOR_KINDS and _dynamic_kind(chain.valobj) not in CURSOR_KINDS:
        return text
    plain = chain.valobj
    current_value = plain.GetChildMemberWithName("current_")
    current = chain.process.ReadPointerFromMemory(
        current_value.GetLoadAddress() + chain.layout.pointer_offset, lldb.SBError())
    if current == chain.sentinel:
        return text + ", cursor on the sentinel"
    index = chain.index_of(current, CURSOR_SEARCH_LIMIT)
    if index is None:
        return text + ", cursor on a node outside the chain"
    item = _describe(chain.layout.item_at(plain, "cursor", current))
    if index < 0:
        return text + ", cursor past [%d] (%s)" % (CURSOR_SEARCH_LIMIT - 1, item)
    return text + ", cursor on [%d] (%s)" % (index, item)


class _IteratorView(object):
    """What a list iterator refers to: None for end, the string
    'before_begin', or the item's value."""

    def __init__(self, valobj, list_name):
        valobj = _plain(valobj)
        self.valobj = valobj
        self.item = None
        self.text = None
        link_value = valobj.GetChildMemberWithName("link_")
        in_pointer = pointer_offset(link_value.GetType())
        if in_pointer is None:
            self.text = ("iterator (its link is %s, which these formatters cannot follow)"
                         % link_value.GetType().GetCanonicalType().GetName())
            return
        process = valobj.GetProcess()
        error = lldb.SBError()
        link = process.ReadPointerFromMemory(link_value.GetLoadAddress() + in_pointer, error)
        if link == 0:
            self.text = "end"
            return
        target = valobj.GetTarget()
        layout = _layout_for_iterator(target, valobj.GetType(), list_name)
        if layout is None:
            self.text = "iterator to the node at 0x%x" % link
            return
        if _is_sentinel(target, process, link, layout.head_offset):
            self.text = "before_begin"
            return
        self.item = layout.item_at(valobj, "item", link)


def _is_sentinel(target, process, address, head_offset):
    """Whether the link at `address` is the head_ of a list: the vtable
    pointer of a Tallox list stands `head_offset` bytes before it."""
    error = lldb.SBError()
    word = process.ReadPointerFromMemory(address - head_offset, error)
    if not error.Success():
        return False
    return _vtable_kind(target, word) is not None


_vtables = {}


def _list_vtables(target, module):
    """The load address ranges of the Tallox lists' vtables in `module`, with
    the kind of list of each, cached per module."""
    key = str(module.GetUUIDString())
    if key not in _vtables:
        prefix = "vtable for "
        ranges = []
        for symbol in module:
            name = symbol.GetName() or ""
            found = classify(name[len(prefix):]) if name.startswith(prefix + "Tallox::") else None
            if found is not None and found[0] == "list":
                start = symbol.GetStartAddress().GetLoadAddress(target)
                end = symbol.GetEndAddress().GetLoadAddress(target)
                ranges.append((start, end, found[1]))
        _vtables[key] = ranges
    return _vtables[key]


def _dynamic_kind(valobj):
    """The kind of list an object is, from the vtable its vtable pointer
    (at its start) points into: a List& to a cursor list has the cursor too,
    even where LLDB does not resolve the dynamic type (LLDB 14 does not in
    a program with thread-local variables, such as the node pool's block
    cache). None when the vtable is not a Tallox list's."""
    error = lldb.SBError()
    word = valobj.GetProcess().ReadPointerFromMemory(valobj.GetLoadAddress(), error)
    if not error.Success():
        return None
    return _vtable_kind(valobj.GetTarget(), word)


def _vtable_kind(target, word):
    """The kind of list whose vtable holds the address `word`, or None."""
    module = target.ResolveLoadAddress(word).GetModule()
    modules = [module] if module.IsValid() else list(target.module_iter())
    for candidate in modules:
        for start, end, kind in _list_vtables(target, candidate):
            if start <= word < end:
                return kind
    return None


def _view(valobj):
    """classify() of a value's type."""
    return classify(_plain(valobj).GetType().GetCanonicalType().GetName())


def summary(valobj, internal_dict):
    """The summary of a Tallox list or iterator."""
    found = _view(valobj)
    if found is None:
        return None
    what, kind, list_name = found
    if what == "list":
        return _list_summary(valobj, kind)
    view = _IteratorView(valobj, list_name)
    if view.item is None:
        return view.text
    return view.item.GetSummary() or view.item.GetValue() or ""


class Provider(object):
    """Synthetic children: a list's items, or the members of the item an
    iterator refers to."""

    def __init__(self, valobj, internal_dict):
        self.valobj = valobj
        self.found = None
        self.chain = None
        self.nodes = []
        self.item = None

    def update(self):
        """Forgets what was read before: the program may have run."""
        self.found = _view(self.valobj)
        self.chain = None
        self.nodes = []
        self.item = None
        if self.found is None:
            return False
        if self.found[0] == "list":
            self.chain = _Chain(self.valobj)
        else:
            item = _IteratorView(self.valobj, self.found[2]).item
            # An item that has a text of its own (a number, a string, a
            # list) is the iterator's summary; only a record shows members.
            if item is not None and not (item.GetSummary() or item.GetValue()):
                self.item = item
        return False

    def has_children(self):
        """Whether there may be children."""
        if self.chain is not None:
            return self.chain.count > 0 and self.chain.layout.unfollowable is None
        return self.item is not None and self.item.MightHaveChildren()

    def num_children(self, max_count=None):
        """How many children LLDB may show, walking at most `max_count`
        nodes."""
        if self.chain is not None:
            if self.chain.layout.unfollowable is not None:
                return 0
            limit = self.chain.count if max_count is None else min(self.chain.count, max_count)
            self.nodes = self.chain.nodes(limit)
            return len(self.nodes)
        if self.item is not None:
            return self.item.GetNumChildren()
        return 0

    def get_child_index(self, name):
        """The index of the child `name` ([3], or an item's member)."""
        if self.chain is not None:
            try:
                return int(name.lstrip("[").rstrip("]"))
            except ValueError:
                return -1
        if self.item is not None:
            return self.item.GetIndexOfChildWithName(name)
        return -1

    def get_child_at_index(self, index):
        """Child `index`: the item [index], or the item's member."""
        if self.chain is not None:
            if index >= len(self.nodes):
                self.nodes = self.chain.nodes(index + 1)
            if index >= len(self.nodes):
                return None
            return self.chain.layout.item_at(self.chain.valobj, "[%d]" % index, self.nodes[index])
        if self.item is not None:
            return self.item.GetChildAtIndex(index)
        return None


def __lldb_init_module(debugger, internal_dict):
    """Adds the summaries and the synthetic children in the category
    tallox, and enables it."""
    debugger.HandleCommand('type summary add -w tallox -e -x "%s" -F %s.summary'
                           % (_TYPE_REGEX, __name__))
    debugger.HandleCommand('type synthetic add -w tallox -x "%s" -l %s.Provider'
                           % (_TYPE_REGEX, __name__))
    debugger.HandleCommand("type category enable tallox")
