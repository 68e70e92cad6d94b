#pragma once
// Numbers of the resources in chimewick.rc (shared by the resource script and the code).
#define IDI_MAINICON 1
#define IDB_SETTINGS 101
#define IDB_MINIMISE 102
#define IDB_CLOSE 103
// The settings dialog's pictures, numbered in the order of SetFrmPictures::All.
#define IDB_SETHIGHLIGHT 104
#define IDB_SETCLOSE 105
#define IDB_SETBROWSE 106
#define IDB_SETLIST0 107
#define IDB_SETLIST1 108
#define IDB_SETLIST2 109
#define IDB_SETLIST3 110
#define IDB_SETLIST4 111
#define IDB_SETLIST5 112
