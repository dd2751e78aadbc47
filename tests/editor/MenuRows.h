/*
 * Turns a built juce::PopupMenu into a flat list of MenuRow values that tests compare with
 * expected lists made by the header, separator, item and submenu helpers. rowsOf reads one level
 * only and reports any disabled entry as a test failure. submenuNamed fetches a nested level so
 * that rowsOf can be applied to it. The operators let GoogleTest compare rows and print them on a
 * mismatch.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace editor_testing
{
// One entry of a built menu as a player sees it.
struct MenuRow
{
    juce::String text;
    int itemID = 0;
    bool ticked = false;
    bool header = false;
    bool separator = false;
    bool submenu = false;
};

inline bool operator== (const MenuRow& a, const MenuRow& b)
{
    return a.text == b.text && a.itemID == b.itemID && a.ticked == b.ticked && a.header == b.header
        && a.separator == b.separator && a.submenu == b.submenu;
}

inline std::ostream& operator<< (std::ostream& out, const MenuRow& row)
{
    return out << "{" << row.text << ", " << row.itemID << (row.ticked ? ", ticked" : "")
               << (row.header ? ", header" : "") << (row.separator ? ", separator" : "")
               << (row.submenu ? ", submenu" : "") << "}";
}

inline MenuRow header (const char* text) { return { text, 0, false, true, false, false }; }
inline MenuRow separator() { return { "", 0, false, false, true, false }; }
// Header, separator and submenu all stay false, so an item row never equals a header or submenu
// with the same text.
inline MenuRow item (const juce::String& text, int itemID, bool ticked = false) { return { text, itemID, ticked }; }
inline MenuRow submenu (const char* text) { return { text, 0, false, false, false, true }; }

// The entries of one level of the menu; every one must be enabled.
inline std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& entry = it.getItem();
        EXPECT_TRUE (entry.isEnabled) << entry.text;
        rows.push_back ({ entry.text, entry.itemID, entry.isTicked, entry.isSectionHeader, entry.isSeparator,
                          entry.subMenu != nullptr });
    }
    return rows;
}

// Searches this level only and returns the first entry whose text matches. Gives null when no
// entry matches or when the matching entry has no submenu.
inline const juce::PopupMenu* submenuNamed (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}
} // namespace editor_testing
