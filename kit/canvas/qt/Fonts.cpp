#include "kit/canvas/qt/Fonts.h"

#include <QStringList>

namespace kit {

QFont qtFont(const Font& font, int pixelHeight) {
    const QString face = QString::fromStdString(font.face);
    QFont f(face);
    if (face.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0) {
        // Liberation Mono keeps Courier's metrics and, being hinted for small sizes, stays legible without
        // antialiasing; fontconfig's own Courier (Nimbus Mono PS) loses its thin strokes at 8 points.
        f.setFamilies({QStringLiteral("Liberation Mono"), face});
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else if (face.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0) {
        f.setStyleHint(QFont::Serif);
    } else if (face.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0) {
        f.setStyleHint(QFont::SansSerif);
    }
    f.setPixelSize(pixelHeight);
    f.setBold(font.style & 1);
    f.setItalic(font.style & 2);
    f.setUnderline(font.style & 4);
    f.setStrikeOut(font.style & 8);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

}  // namespace kit
