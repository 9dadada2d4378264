#pragma once

#include "Clubs.h"

#include <QImage>
#include <QString>

#include <vector>

// An advertisement of the sample store: fictional advertisers with addresses under
// example.com and a small generated picture.
struct Advertisement {
    QString key;       // advertiser code, or the rotation number as text
    QString fileName;  // "AD…gif" in the program folder
    QString url;
    QString caption;
    QColor captionColour;
    QString headline;  // the words drawn on the picture
    QColor background;
};

const std::vector<Advertisement> &ownAdvertisements();      // 広告掲載
const std::vector<Advertisement> &rotatingAdvertisements();  // 広告掲載000, in seqno order

// Pictures are drawn without anti-aliasing so that they keep few colours and come out the
// same on every run. They need a QGuiApplication for the fonts.
QImage advertisementPicture(const Advertisement &ad);   // 180 × 140, the panel's size
QImage clubBanner(const Club &club);                     // 100 × 20, the banner box
QImage ballPicture(int size);                            // the index ball

// "banner01.png" … "banner28.png" by club code.
QString bannerFileName(int code);
