// Resource ids of the program.
#pragma once

#define IDR_MAINFRAME 128
#define IDS_APP_TITLE 57344
#define IDI_APP_GROSS 171
#define IDI_APP_KLEIN 172
#define IDD_SPLASH 232
#define IDB_SPLASH 235

// --- main window: tree pictures, age-rating icons, pictures, cursors ---------
#define IDI_OPTIONEN 128
#define IDB_BOX 130
#define IDB_FILM 131
#define IDB_EXTRA 134
#define IDB_FORMAT 135
#define IDB_BILDFORMAT 136
#define IDB_GENRE 137
#define IDB_SPRACHE 138
#define IDB_UNTERTITEL 139
#define IDB_TONFORMAT 140
#define IDB_PERSON 141
#define IDB_LEER 154
#define IDB_ALIAS 162
#define IDB_DVD 191
#define IDB_KOMMENTAR 196
#define IDB_INHALT 203
#define IDI_FSK18 156
#define IDI_FSK16 157
#define IDI_FSK12 158
#define IDI_FSK6 159
#define IDI_FSK0 160
#define IDI_FSK_UNBEKANNT 175
#define IDJ_KEIN_COVER 162  // type "JPG"
#define IDJ_HINTERGRUND 172  // type "JPG"
#define IDC_BAUM_CURSOR 147
#define IDC_BAUM_CURSOR2 149
