// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>

namespace testsupport {

// Compares actual with the golden file <dir>/<name>.expected. On a mismatch writes <name>.actual
// into the build tree (tests/golden/, under the folder's path in the sources) and returns the
// `diff -u` of the two; returns an empty text when they match. With QZ_UPDATE_GOLDEN set in the
// environment, rewrites the expected file instead.
QString compareGolden(const QString &dir, const QString &name, const QByteArray &actual);

} // namespace testsupport
