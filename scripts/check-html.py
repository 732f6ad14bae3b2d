#!/usr/bin/env python3
"""Checks that HTML pages open everything they show and link to inside one
folder: every relative src, srcset and href resolves to a file under ROOT, and
every anchor (#id, on the page itself or on another page) names an element of
that page. Web links (with a scheme) are not followed.

    check-html.py ROOT PAGE...

Prints each local file that the pages use, relative to ROOT, one a line, for
the caller to compare with what it ships; prints each fault to stderr and
fails if there is one.
"""

import os
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = set()
        self.urls = []

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if value is None:
                continue
            if name in ("id", "name"):
                self.ids.add(value)
            elif name in ("href", "src"):
                self.urls.append(value)
            elif name == "srcset":
                self.urls.extend(c.split()[0] for c in value.split(",") if c.split())


def parse(path):
    page = Page()
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    return page


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.realpath(sys.argv[1])
    pages = {}
    faults = []
    used = set()

    def page_at(path):
        if path not in pages:
            pages[path] = parse(path)
        return pages[path]

    for name in sys.argv[2:]:
        path = os.path.realpath(name)
        for url in page_at(path).urls:
            parts = urlsplit(url)
            if parts.scheme or parts.netloc:
                continue
            target = path
            if parts.path:
                target = os.path.realpath(os.path.join(os.path.dirname(path), unquote(parts.path)))
                if os.path.commonpath([root, target]) != root:
                    faults.append(f"{name}: {url} lies outside {root}")
                    continue
                if not os.path.isfile(target):
                    faults.append(f"{name}: no such file: {url}")
                    continue
                used.add(os.path.relpath(target, root))
            if parts.fragment:
                if not target.endswith(".html"):
                    faults.append(f"{name}: {url}: an anchor into a file that is no page")
                elif unquote(parts.fragment) not in page_at(target).ids:
                    faults.append(f"{name}: no anchor {unquote(parts.fragment)} for {url}")
    for fault in faults:
        print(f"check-html: {fault}", file=sys.stderr)
    for path in sorted(used):
        print(path)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
