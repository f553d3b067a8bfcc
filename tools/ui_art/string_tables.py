"""The string tables the generated layouts rely on, and the localised labels of those layouts.

"Table/strings" holds the Korean texts and "Table/strings_en" the English ones, one row per key:
{"ID": key, "text": text}. A layout's caption is written in English and carries a LocalizedLabel
whose key is its Korean text; the panel shows the table's text of the chosen language when it
wakes. Texts the code sets itself (popup titles, the ready room's status lines) are keyed by their
English text, as the board's tile names are.
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES = os.path.join(ROOT, "content", "resources", "Table")


def localize(doc, texts):
    """Gives every label whose text is a known English caption (texts: English → Korean) its
    Korean string-table key, unless the label has its own LocalizedLabel already."""
    comps = doc.get("components", [])
    if not any(c.get("type") == "LocalizedLabel" for c in comps):
        for c in list(comps):
            if c.get("type") == "UILabel" and c.get("text") in texts:
                comps.append({"type": "LocalizedLabel", "key": texts[c["text"]]})
    for child in doc.get("children", []):
        localize(child, texts)
    return doc


def localized_format(key, arg):
    """The LocalizedLabel of a label that shows a format of the table ({0} replaced by arg)."""
    return {"type": "LocalizedLabel", "key": key, "arg": arg}


def update_tables(korean_keyed, english_keyed=()):
    """Adds the missing rows to the Korean and English tables; existing rows stay as they are.

    korean_keyed: (English, Korean) pairs keyed by the Korean text; english_keyed: (English,
    Korean) pairs keyed by the English text. A key given two different texts stops the script."""
    rows = {}
    for en, ko in korean_keyed:
        rows.setdefault(ko, []).append((ko, en))
    for en, ko in english_keyed:
        rows.setdefault(en, []).append((ko, en))
    clashes = sorted(k for k, texts in rows.items() if len(set(texts)) > 1)
    if clashes:
        sys.exit("string_tables: one key, two texts: " + ", ".join(clashes))
    for name, pick in (("strings.json", 0), ("strings_en.json", 1)):
        path = os.path.join(TABLES, name)
        with open(path) as f:
            table = json.load(f)
        known = {e["ID"] for e in table}
        added = [{"ID": key, "text": texts[0][pick]} for key, texts in rows.items() if key not in known]
        if not added:
            continue
        with open(path, "w") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in table + added) + "\n]\n")
