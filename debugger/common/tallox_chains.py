# SPDX-License-Identifier: BSL-1.0

# What the Tallox lists' GDB printers and LLDB formatters share, apart from
# either debugger: the names of the list types, and the bounded walk along a
# list's chain with the words that say where the chain is broken.
#
# Each debugger's script puts this folder (common/, beside gdb/ and lldb/)
# on its module path before it imports this file.

KINDS = ("List", "CursorList", "IndexedList")
CURSOR_KINDS = ("CursorList", "IndexedList")
_ITERATOR_SUFFIXES = ("::Iterator<false>", "::Iterator<true>")

# At most this many node addresses are remembered per walk to name a cycle;
# past it a cycle is still caught at the size.
_SEEN_LIMIT = 100000


def _template_end(name, open_at):
    """Index of the '>' that closes the '<' at `open_at`, or -1."""
    depth = 0
    for index in range(open_at, len(name)):
        char = name[index]
        if char == "<":
            depth += 1
        elif char == ">":
            depth -= 1
            if depth == 0:
                return index
    return -1


def classify(name):
    """('list', kind, name) for a list type's name, ('iterator', kind, list
    name) for a list iterator's, or None."""
    for kind in KINDS:
        prefix = "Tallox::" + kind + "<"
        if not name.startswith(prefix):
            continue
        end = _template_end(name, len(prefix) - 1)
        if end < 0:
            return None
        rest = name[end + 1:]
        if rest == "":
            return ("list", kind, name)
        if rest in _ITERATOR_SUFFIXES:
            return ("iterator", kind, name[:end + 1])
        return None
    return None


class ChainWalk(object):
    """The walk along one list's chain. A debugger's chain sets `sentinel`
    (the address of the list's head link) and `count` (its size), and gives
    next_of(address), the address the link at `address` leads to, which
    raises one of MEMORY_ERRORS where memory cannot be read."""

    MEMORY_ERRORS = (MemoryError,)

    def next_of(self, address):
        raise NotImplementedError

    def walk(self, limit=None):
        """Yields (index, node address) along the chain, at most `limit`
        nodes (or the size), then one (None, problem) if the chain is
        broken within that range."""
        seen = {}
        index = 0
        try:
            link = self.next_of(self.sentinel)
            while True:
                if link == 0:
                    if index < self.count:
                        yield None, "the chain ends after %d items" % index
                    return
                if link == self.sentinel:
                    yield None, "[%d] links back to the sentinel" % (index - 1)
                    return
                if link in seen:
                    yield None, "[%d] links back to [%d]" % (index - 1, seen[link])
                    return
                if index == self.count:
                    yield None, "the chain goes on past [%d]" % (index - 1)
                    return
                if limit is not None and index >= limit:
                    return
                if len(seen) < _SEEN_LIMIT:
                    seen[link] = index
                yield index, link
                link = self.next_of(link)
                index += 1
        except self.MEMORY_ERRORS:
            yield None, "[%d] links to unreadable memory" % (index - 1)

    def nodes(self, limit):
        """The addresses of the first `limit` nodes, up to a broken link."""
        return [node for index, node in self.walk(limit) if index is not None]

    def problem(self, limit):
        """What breaks the chain within its first `limit` nodes, or None."""
        for index, found in self.walk(limit):
            if index is None:
                return found
        return None

    def index_of(self, address, limit):
        """The position of the node at `address` among the first `limit`
        nodes of the chain; -1 when the chain goes on past them, None when
        the node is not in the chain."""
        index = None
        for index, node in self.walk(limit):
            if index is not None and node == address:
                return index
        if index is not None and index == limit - 1 and limit < self.count:
            return -1
        return None
