// Resource ids of the program.
#pragma once

#define IDR_MAINFRAME 128
#define IDS_APP_TITLE 57344
#define IDI_APP_GROSS 171
#define IDI_APP_KLEIN 172
#define IDD_SPLASH 232
#define IDB_SPLASH 235
