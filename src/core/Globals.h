#pragma once

#include "Store.h"

#include <QString>
#include <QtGlobal>

// Program-wide values set during start-up and read everywhere afterwards.

inline QString g_AppPath;          // the program folder, ending in a separator
inline qint16 g_TwipsPerPixelX = 15; // 15 on a normal screen, 12 with large fonts
inline QString g_DataDBPath;
inline QString g_UserDBPath;
inline Database g_DataDB;          // "Veltrio.mdb"
inline Database g_UserDB;          // "totoUser.mdb"
inline QString g_AdCode;           // advertiser code; "000" means the rotating list
inline QString g_AdFile;           // picture of the advertiser's own advertisement
inline QString g_HelpFile;         // the manual, opened by F1
// Where an installed package keeps the season data it ships; empty when the program runs
// from a folder of its own.
inline QString g_PackageDataPath;
// A snapshot run shows every window but never saves: the save points it passes leave the
// user store and the settings as they were.
inline bool g_SnapshotRun = false;

inline quint8 g_Kaisaikai = 0;     // current round
inline qint16 g_KaisaiYear = 0;    // its season year

inline QString g_HomeTeam;         // picked match of the round card
inline QString g_AwayTeam;

// File names inside the program folder.
inline const QString g_DataStoreName = QStringLiteral("Veltrio.mdb");
inline const QString g_UserStoreName = QStringLiteral("totoUser.mdb");
inline const QString g_ArchiveName = QStringLiteral("veltrio.LZH");
inline const QString g_HelpFileName = QStringLiteral("Veltrio.html");
inline const QString g_SettingsFileName = QStringLiteral("Veltrio.ini");
inline const QString g_LockFileName = QStringLiteral(".Veltrio2002.lock");
