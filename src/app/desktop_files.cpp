/*
 * Builds the application icon from resource images at seven sizes and finds the README: first
 * under the installation prefix, relative to the executable, then at the source-tree path fixed at
 * build time.
 */
#include "app/desktop_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace varnel::app {

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/varnel-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString DocumentationPath() {
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/doc/varnel/README.md"));
    // A program in /opt/v/bin looks for /opt/v/share/doc/varnel/README.md.
    if (QFileInfo(installed).isFile()) return QDir::cleanPath(installed);
#ifdef VARNEL_SOURCE_README
    const QString source = QStringLiteral(VARNEL_SOURCE_README);
    if (QFileInfo(source).isFile()) return source;
#endif
    return {};
}

QString DocumentationUrl() {
    const QString path = DocumentationPath();
    return path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString();
}

}  // namespace varnel::app
