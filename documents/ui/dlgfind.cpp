// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/dlgfind.h"

#include "documents/ui/findcommands.h"

#include <functional>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

namespace {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QCheckBox *checkBox(const QString &name, const QString &caption, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

dlgFind::dlgFind(FindCommands &commands, QWidget *parent) : QDialog(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("dlgFind"));
    setModal(false);
    auto *fields = new QGridLayout;
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtFind"));
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(m_find);
    m_replace = new QLineEdit(this);
    m_replace->setObjectName(QStringLiteral("txtReplace"));
    auto *replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    replaceLabel->setBuddy(m_replace);
    m_replaceLabel = replaceLabel;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_find, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(m_replace, 1, 1);

    const FindCommands::Options &options = commands.options();
    m_matchCase = checkBox(QStringLiteral("chkMatchCase"), QStringLiteral("Match &case"),
                           options.matchCase, this);
    m_wholeWord = checkBox(QStringLiteral("chkWholeWord"), QStringLiteral("&Whole word"),
                           options.wholeWord, this);
    m_wrapAround = checkBox(QStringLiteral("chkWrapAround"), QStringLiteral("Wrap a&round"),
                            options.wrapAround, this);
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_matchCase);
    checks->addWidget(m_wholeWord);
    checks->addWidget(m_wrapAround);
    checks->addStretch();

    m_findNext = button(QStringLiteral("buttFindNext"), QStringLiteral("Find &Next"), this);
    m_findNext->setDefault(true);
    m_findPrevious
        = button(QStringLiteral("buttFindPrevious"), QStringLiteral("Find Pre&vious"), this);
    m_replaceOne = button(QStringLiteral("buttReplace"), QStringLiteral("&Replace"), this);
    m_replaceAll = button(QStringLiteral("buttReplaceAll"), QStringLiteral("Replace &All"), this);
    auto *close = button(QStringLiteral("buttClose"), QStringLiteral("Close"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_findNext, m_findPrevious, m_replaceOne, m_replaceAll, close})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(checks);
    layout->addLayout(buttons);

    // each button hands the fields to the commands before its command runs
    const auto bind = [this](QPushButton *b, auto command) {
        connect(b, &QPushButton::clicked, this, [this, command] {
            sync();
            std::invoke(command, m_commands);
        });
    };
    bind(m_findNext, &FindCommands::findNext);
    bind(m_findPrevious, &FindCommands::findPrevious);
    bind(m_replaceOne, &FindCommands::replace);
    bind(m_replaceAll, &FindCommands::replaceAll);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    for (QLineEdit *edit : {m_find, m_replace})
        connect(edit, &QLineEdit::textChanged, this, [this] { sync(); });
    for (QCheckBox *box : {m_matchCase, m_wholeWord, m_wrapAround})
        connect(box, &QCheckBox::toggled, this, [this] { sync(); });
}

void dlgFind::sync()
{
    m_commands.setFindText(m_find->text());
    m_commands.setReplaceText(m_replace->text());
    m_commands.setOptions(
        {m_matchCase->isChecked(), m_wholeWord->isChecked(), m_wrapAround->isChecked()});
}

void dlgFind::showFor(bool replace, const QString &initialText)
{
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    m_replaceLabel->setVisible(replace);
    m_replace->setVisible(replace);
    m_replaceOne->setVisible(replace);
    m_replaceAll->setVisible(replace);
    if (!initialText.isEmpty())
        m_find->setText(initialText);
    sync();
    show();
    raise();
    activateWindow();
    m_find->setFocus();
    m_find->selectAll();
}

} // namespace documents
