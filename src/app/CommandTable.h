#pragma once

#include "core/Messages.h"

#include <QKeySequence>
#include <QStyle>
#include <vector>

namespace kpt740 {

class MainWindow;

// The menus of the main window, in the menu bar's order.
struct MenuDesign {
    const char* name; // object name ("MenuFile")
    int textId;
};

// One command of the main window and every place it is offered: a menu item, a toolbar
// button, a tree node. The menus, the toolbar and the tree are built from this one table, so a
// new dialog is one row here (and its feature folder).
struct CommandDesign {
    const char* menu = nullptr;     // the menu it stands in; nullptr: none
    const char* menuItem = nullptr; // its item's object name ("MnuRead")
    int textId = 0;                 // the item's caption id; 0: the program names it
    // The caption the program gives an item without a text id; nullptr: none or its own.
    const BuiltInText* builtIn = nullptr;
    QKeySequence shortcut{};
    bool separatorBefore = false;  // in its menu
    bool hidden = false;           // an item kept for its place, never shown
    const char* toolKey = nullptr; // toolbar button key ("TCommRead"); nullptr: none
    int toolOrder = 0;             // the buttons' order, separators between tens
    int tipId = 0;                 // the button's tooltip id; 0: none or the program's
    const char* treeKey = nullptr; // tree node key ("N5"); nullptr: none
    int treeOrder = 0;
    int treeTextId = 0; // 0: the fixed caption "CH"
    // The desktop theme's icon, else the program's own of that name, else the style's.
    const char* themeIcon = nullptr;
    QStyle::StandardPixmap fallbackIcon = QStyle::SP_CustomBase;
    bool opensDialog = false; // its menu text ends in "…": more is asked before it acts
    void (MainWindow::*run)() = nullptr;
};

} // namespace kpt740
