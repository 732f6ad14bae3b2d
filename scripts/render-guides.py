#!/usr/bin/env python3
"""Renders the user guides (docs/guide.LANG.md) as HTML pages for the release
package, with every local file that a page shows or links to copied beside it.

    render-guides.py --cmark CMARK_GFM --version X.Y.Z --out DIR GUIDE.md...

DIR is emptied first, so it holds exactly the pages and the files they use.
The Markdown is rendered by cmark-gfm, GitHub's own renderer, with the GitHub
extensions (tables among them); this script only prepares its input and
finishes its output:

- A section whose heading follows the line "<!-- Not in the release
  package ... -->" is left out, up to the next heading of its level or higher
  outside code blocks, together with the contents entries that link to it.
- Headings get the ids that GitHub gives them, so that the contents links of
  the Markdown work in the page too.
- Links to another rendered guide (guide.en.md) point to its page
  (guide.en.html).
- The version that a guide names between "<!--version-->" and
  "<!--/version-->" (so that the Markdown reads well on its own) is replaced
  by the project's version given with --version: every page shows the
  version it ships with. A guide without the marks stops the rendering.

Any local link or picture that does not resolve to a file in the guide's own
folder (or below it) stops the rendering with a message.
"""

import argparse
import html
import os
import re
import shutil
import subprocess
import sys
import unicodedata
from urllib.parse import unquote, urlsplit

OMIT_MARKER = re.compile(r"^<!--\s*Not in the release package\b.*-->\s*$")
ATX_HEADING = re.compile(r"^ {0,3}(#{1,6})[ \t]+(.*?)[ \t#]*$")
FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
CONTENTS_ENTRY = re.compile(r"^\s*[-*+]\s+\[[^\]]*\]\(#([^)\s]+)\)\s*$")
HTML_HEADING = re.compile(r"<h([1-6])>(.*?)</h\1>", re.S)
REFERENCE = re.compile(r'\b(href|src|srcset)="([^"]*)"')
CMARK_EXTENSIONS = ["table", "strikethrough", "autolink", "tagfilter"]
VERSION_MARK = re.compile(r"<!--version-->[^<]*<!--/version-->")

STYLE = """
body { font-family: "Segoe UI", "Yu Gothic UI", Meiryo, sans-serif; line-height: 1.6;
       max-width: 56em; margin: 2em auto; padding: 0 1em; color: #202020; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #c8c8c8; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
th { background: #f0f0f0; }
code { background: #f0f0f0; padding: 0 0.2em; }
pre { background: #f0f0f0; padding: 0.6em; overflow-x: auto; }
img { max-width: 100%; }
"""


def fail(message):
    print(f"render-guides: {message}", file=sys.stderr)
    sys.exit(1)


def slug(text):
    """The id that GitHub gives a heading: lower case, letters, marks, digits,
    connector punctuation, hyphens and spaces kept, spaces made hyphens."""
    kept = (c for c in text.lower()
            if unicodedata.category(c)[0] in "LMN" or unicodedata.category(c) == "Pc"
            or c in "- ")
    return "".join(kept).replace(" ", "-")


def heading_text(markdown_text):
    """The visible text of a Markdown heading: links and code marks dropped."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", markdown_text)
    return re.sub(r"[`*_]", "", text)


def omit_marked_sections(lines, source):
    """The lines without the marked sections, and the slugs of the headings left out."""
    kept, omitted = [], set()
    i = 0
    while i < len(lines):
        if not OMIT_MARKER.match(lines[i]):
            kept.append(lines[i])
            i += 1
            continue
        j = i + 1
        while j < len(lines) and not lines[j].strip():
            j += 1
        heading = ATX_HEADING.match(lines[j]) if j < len(lines) else None
        if not heading:
            fail(f"{source}:{i + 1}: the marker is not followed by a heading")
        level = len(heading.group(1))
        omitted.add(slug(heading_text(heading.group(2))))
        fence = None
        j += 1
        while j < len(lines):
            opening = FENCE.match(lines[j])
            if fence:
                if opening and opening.group(1)[0] == fence[0] and len(opening.group(1)) >= len(fence):
                    fence = None
            elif opening:
                fence = opening.group(1)
            else:
                inner = ATX_HEADING.match(lines[j])
                if inner and len(inner.group(1)) <= level:
                    break
                if inner:
                    omitted.add(slug(heading_text(inner.group(2))))
            j += 1
        i = j
    kept = [line for line in kept
            if not (CONTENTS_ENTRY.match(line) and
                    unquote(CONTENTS_ENTRY.match(line).group(1)) in omitted)]
    return kept, omitted


def put_version(text, version, source):
    """The guide's text with the project's version in place of the marked one."""
    text, count = VERSION_MARK.subn(lambda _: html.escape(version), text)
    if count == 0:
        fail(f"{source}: no <!--version-->X.Y.Z<!--/version--> to show the version in")
    return text


def add_heading_ids(fragment):
    seen = {}

    def with_id(match):
        text = html.unescape(re.sub(r"<[^>]*>", "", match.group(2)))
        base = slug(text)
        count = seen.get(base, 0)
        seen[base] = count + 1
        ident = base if count == 0 else f"{base}-{count}"
        return f'<h{match.group(1)} id="{html.escape(ident)}">{match.group(2)}</h{match.group(1)}>'

    return HTML_HEADING.sub(with_id, fragment)


def is_local(url):
    parts = urlsplit(url)
    return not parts.scheme and not parts.netloc and parts.path != ""


def finish_links(fragment, source_dir, rendered, copies, source):
    """Points links to rendered guides at their pages and notes the local files
    that the page uses (relative to the guide's folder)."""

    def one_url(url):
        if not is_local(url):
            return url
        parts = urlsplit(url)
        path = os.path.normpath(unquote(parts.path))
        if path.startswith("..") or os.path.isabs(path):
            fail(f"{source}: {url} lies outside the guide's folder")
        if path in rendered:
            page = rendered[path]
            return page + ("#" + parts.fragment if parts.fragment else "")
        if not os.path.isfile(os.path.join(source_dir, path)):
            fail(f"{source}: no such file: {url}")
        copies.add(path)
        return url

    def rewrite(match):
        attribute, value = match.group(1), html.unescape(match.group(2))
        if attribute == "srcset":
            candidates = []
            for candidate in value.split(","):
                words = candidate.split()
                if words:
                    words[0] = one_url(words[0])
                candidates.append(" ".join(words))
            value = ", ".join(candidates)
        else:
            value = one_url(value)
        return f'{attribute}="{html.escape(value)}"'

    return REFERENCE.sub(rewrite, fragment)


def page(fragment, lang):
    title = re.search(r"<h1[^>]*>(.*?)</h1>", fragment, re.S)
    title = html.unescape(re.sub(r"<[^>]*>", "", title.group(1))) if title else "Kesto"
    return (f'<!DOCTYPE html>\n<html lang="{lang}">\n<head>\n<meta charset="utf-8">\n'
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
            f"{fragment}</body>\n</html>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cmark", required=True, help="the cmark-gfm program")
    parser.add_argument("--version", required=True, help="the project's version, X.Y.Z")
    parser.add_argument("--out", required=True, help="folder of the pages (emptied first)")
    parser.add_argument("guides", nargs="+", help="docs/guide.LANG.md files, all in one folder")
    args = parser.parse_args()

    source_dirs = {os.path.dirname(os.path.abspath(g)) for g in args.guides}
    if len(source_dirs) != 1:
        fail("the guides must lie in one folder")
    source_dir = source_dirs.pop()
    rendered = {}
    for guide in args.guides:
        name = os.path.basename(guide)
        match = re.fullmatch(r"guide\.([A-Za-z-]+)\.md", name)
        if not match:
            fail(f"{guide}: not named guide.LANG.md")
        rendered[name] = f"guide.{match.group(1)}.html"

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    copies = set()
    for guide in args.guides:
        name = os.path.basename(guide)
        with open(guide, encoding="utf-8") as f:
            lines = f.read().split("\n")
        lines, _ = omit_marked_sections(lines, guide)
        text = put_version("\n".join(lines), args.version, guide)
        extensions = [a for e in CMARK_EXTENSIONS for a in ("--extension", e)]
        result = subprocess.run([args.cmark, "--unsafe", *extensions, "--to", "html"],
                                input=text.encode("utf-8"), capture_output=True)
        if result.returncode != 0:
            fail(f"{guide}: cmark-gfm failed: {result.stderr.decode(errors='replace')}")
        fragment = add_heading_ids(result.stdout.decode("utf-8"))
        fragment = finish_links(fragment, source_dir, rendered, copies, guide)
        lang = re.fullmatch(r"guide\.(.+)\.md", name).group(1)
        with open(os.path.join(args.out, rendered[name]), "w", encoding="utf-8") as f:
            f.write(page(fragment, lang))
    for path in sorted(copies):
        target = os.path.join(args.out, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(source_dir, path), target)


if __name__ == "__main__":
    main()
