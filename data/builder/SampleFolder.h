#pragma once

#include "SampleStore.h"

#include <QString>

// Writes the sample program folder: "Veltrio.mdb", a sample "totoUser.mdb", the
// advertisement pictures "AD*.gif", "ball.ico" and the club banners "banner01.png" …
// "banner28.png". Existing files of those names are replaced. Needs a QGuiApplication.
// Throws StoreError or std::runtime_error.
void writeSampleFolder(const SampleSeason &season, const QString &folder);
