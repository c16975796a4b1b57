// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/dialogs/frmabout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef QZ_VERSION_MAJOR
#error "the build fixes the version: QZ_VERSION_MAJOR, QZ_VERSION_MINOR, QZ_VERSION_REVISION"
#endif

namespace app {

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);

    m_picIcon = new QLabel(this);
    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    m_picIcon->setFixedSize(32, 32);
    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_lblTitle->font();
    titleFont.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("FreeSans")});
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblCopyr = new QLabel(this);
    m_lblCopyr->setObjectName(QStringLiteral("lblCopyr"));

    // the etched separator: a sunken line draws the grey and the white stroke
    auto *line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);

    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_lblTitle);
    texts->addWidget(m_lblVersion);
    texts->addWidget(m_lblCopyr);
    auto *top = new QHBoxLayout;
    top->addWidget(m_picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line1);
    layout->addLayout(bottom);

    Form_Load();
}

QString frmAbout::versionLine()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(QZ_VERSION_MAJOR)
        .arg(QZ_VERSION_MINOR)
        .arg(QZ_VERSION_REVISION);
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("About QZ300"));
    m_lblVersion->setText(versionLine());
    m_lblTitle->setText(QStringLiteral("QZ300 programming tool"));
    m_lblCopyr->setText(QStringLiteral("Copyright \u00A9 2026 QZ300 tool developers"));
    const QIcon icon = windowIcon();
    if (!icon.isNull())
        m_picIcon->setPixmap(icon.pixmap(32, 32));
}

void frmAbout::cmdOK_Click()
{
    accept();
}

} // namespace app
