/*
 * Builds configuration trees in code and pairs each with the file name under which its written
 * form is kept. The corpus tests walk the table at the end, hand a fresh root to the fill
 * function, save the result and either compare bytes with the kept file or read it back and
 * compare tree dumps. Any change to a text, a number, a name or the order of children here changes
 * those bytes, so the kept file has to change with it.
 */
#pragma once
// The configuration trees behind the files in tests/data/config_corpus/written/:
// the writer must give exactly the bytes that were written from them before.
#include <climits>
#include <string>
#include <vector>

#include "foundation/config_element.h"

namespace quorvel::testing {

// Texts that test the escaping: quotes of both kinds, markup characters,
// non-ASCII of every UTF-8 length, control characters, blanks at the ends.
inline std::vector<std::wstring> odd_texts()
{
    // The position in this list is part of the output: fill_odd_tree numbers its properties by it,
    // so the 17 texts become text00 to text16. Inserting one in the middle renames all that
    // follow.
    return {
        L"plain",
        L"",
        L"say \"hi\" & 'bye'",
        L"it's",
        L"only \"double\"",
        L"<tag attr=\"v\"> & </tag>",
        L"]]> > <",
        L"caf\u00E9 \u2013 \u00DCn\u00EFc\u00F6d\u00E9 \u20AC \u65E5\u672C\u8A9E \U0001F600",
        L"\u00A0\u00FF\u0080\u009F",
        L"tab\there",
        L"line\nbreak",
        L"cr\rreturn\r\n",
        L"\x01\x02\x1F\x7F",
        L"  padded  ",
        L"100% %s %d \\n",
        L"C:\\pics\\a.png",
        L"&amp; &lt; already escaped",
    };
}

inline void fill_settings(config_element& root)
{
    config_element& window = root.add_child(L"window");
    // The second coordinate below is negative, as for a window on a screen above the main one, so
    // the sign has to survive writing.
    config_element& position = window.add_child(L"position");
    position.property(L"x").set_int(64);
    position.property(L"y").set_int(-1200);
    config_element& size = window.add_child(L"size");
    size.property(L"x").set_int(1024);
    size.property(L"y").set_int(768);
    size.property(L"maximized").set_bool(true);
    // The adjacent literals join into one value with nothing between them, so each piece must
    // itself end with the separator the next one needs.
    window.add_child(L"perspective").property(L"data").set_string(
        L"layout2|name=canvas;caption=;state=768;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=20;besth=20;"
        L"minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|"
        L"name=files;caption=File Browser;state=2099196;dir=4;layer=1;row=0;pos=0;prop=100000;bestw=250;"
        L"besth=300;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|"
        L"dock_size(5,0,0)=22|dock_size(4,1,0)=252|");
}

inline void fill_default_settings(config_element& root)
{
    config_element& window = root.add_child(L"window");
    config_element& position = window.add_child(L"position");
    position.property(L"x").set_int(64);
    position.property(L"y").set_int(64);
    config_element& size = window.add_child(L"size");
    size.property(L"x").set_int(1024);
    size.property(L"y").set_int(768);
    size.property(L"maximized").set_bool(false);
    window.add_child(L"perspective").property(L"data").set_string(L"default");
}

// Every odd text as a property value, as a property name's tail and as
// repeated children, numbers at their limits, nesting ten deep.
inline void fill_odd_tree(config_element& root)
{
    root.name = L"project";   // written as "settings" whatever the root's name
    const std::vector<std::wstring> texts = odd_texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Two digits keep the name order equal to the list order, because properties are written
        // sorted by name: text2 would come after text10, text02 does not. The longest name here is
        // six characters, well within the 16 of the buffer.
        wchar_t name[16];
        std::swprintf(name, 16, L"text%02zu", i);
        root.property(name).set_string(texts[i]);
        // The same text goes into a child as well: properties need distinct names and get sorted,
        // while the entry children share one name and keep the order in which they were added.
        root.add_child(L"entry").property(L"value").set_string(texts[i]);
    }
    config_element& numbers = root.add_child(L"numbers");
    numbers.property(L"int_min").set_int(INT_MIN);
    numbers.property(L"int_max").set_int(INT_MAX);
    numbers.property(L"zero").set_int(0);
    numbers.property(L"minus").set_int(-3618616);
    numbers.property(L"tenth").set_float(0.1f);
    // Floats are stored with six decimals, so this one becomes 0.000000 and its value is lost. The
    // tree still reads back unchanged, because the dumps compare the stored text and not the
    // number.
    numbers.property(L"tiny").set_float(1e-7f);
    numbers.property(L"negative_zero").set_float(-0.0f);
    numbers.property(L"huge").set_float(3.4e38f);
    numbers.property(L"half").set_float(0.5f);
    numbers.property(L"yes").set_bool(true);
    numbers.property(L"no").set_bool(false);

    config_element& names = root.add_child(L"odd-names_here.too");
    names.property(L"\u00E9t\u00E9").set_string(L"summer");
    names.property(L"a-b.c_d").set_string(L"dotted");
    // Sorting goes by character code: U is 85 and a is 97, so this property precedes a-b.c_d
    // although it was added later.
    names.property(L"Upper").set_string(L"sorted before lower");
    names.add_child(L"\u00FCber");
    names.add_child(L"empty");

    // A pointer, because it has to move down to each new child. One element here and nine from the
    // loop make ten; the outer nine carry level 1 to 9 and the innermost stays empty.
    config_element* at = &root.add_child(L"deep");
    for (int level = 1; level < 10; ++level) {
        at->property(L"level").set_int(level);
        at = &at->add_child(L"deep");
    }
    // A block inside a block, followed by a second block beside the first: neither nesting nor a
    // shared name may merge them or change their order.
    root.add_child(L"block").add_child(L"block");
    root.add_child(L"block").property(L"second").set_string(L"kept in order");
}

// One row of the corpus. The file name serves both in the corpus folder and in the test's
// temporary folder. The fill function is a plain pointer, so a lambda used for it cannot capture
// anything; it adds to the root it is given and does not clear it first.
struct corpus_tree {
    const char* file;
    void (*fill)(config_element& root);
};

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid. The last row leaves its root untouched, which covers a top element without
// properties or children.
inline const std::vector<corpus_tree>& written_corpus_trees()
{
    static const std::vector<corpus_tree> trees = {
        {"settings.xml", fill_settings},
        {"default_settings.xml", fill_default_settings},
        {"odd_tree.xml", fill_odd_tree},
        {"empty_root.xml", [](config_element&) {}},
    };
    return trees;
}

} // namespace quorvel::testing
