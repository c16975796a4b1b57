// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/documentwiring.h"

#include "app/dialogs/dlgsettings.h"
#include "app/dialogs/frmabout.h"
#include "app/dialogs/helpcommands.h"
#include "app/ui/frmmain.h"
#include "compiler/ui/compilecontroller.h"
#include "compiler/ui/frmoutput.h"
#include "documents/ui/edit/editcommands.h"
#include "documents/ui/filecommands.h"
#include "documents/ui/printingmodule.h"

#include <memory>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace app {

namespace {

constexpr auto kGroupsName = u"DocumentCommandGroups";

// The command groups of the documents, the compiler and the dialogs, owned by the main window.
// Hooks reach them through a plain pointer: the hooks go with the main window's members, before
// its children (this object among them) are deleted.
class DocumentCommandGroups final : public QObject
{
public:
    explicit DocumentCommandGroups(frmMain &main) : QObject(&main)
    {
        setObjectName(QString::fromUtf16(kGroupsName));
    }

    std::unique_ptr<documents::PrintingModule> printing;
    documents::FileCommands *files = nullptr; // a child of this object
    std::unique_ptr<documents::EditCommands> edit;
    std::unique_ptr<compiler::CompileController> compile;
    std::unique_ptr<HelpCommands> help;
    // the modal dialogs while they are open, so that the main window's unload can close them
    QPointer<dlgSettings> settingsDialog;
    QPointer<frmAbout> aboutBox;
};

void wireDocuments(frmMain &main, DocumentCommandGroups &groups, const DocumentWiring &with)
{
    groups.printing = std::make_unique<documents::PrintingModule>(
        with.printModuleFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                         : with.printModuleFolder,
        with.printDialogs, &main, main.prompts());
    documents::FileCommands::Services services;
    services.area = main.mdiArea();
    services.activeTextBox = [&main] { return main.activeTextBox(); };
    services.state = &main.state();
    services.prompts = &main.prompts();
    services.printing = groups.printing.get();
    services.sendOutputWindowBack = [&main] { main.sendOutputWindowBack(); };
    services.beforeNewDocument = [&main] { main.prepareEditorFont(); };
    auto *files = new documents::FileCommands(std::move(services), &groups);
    groups.files = files;

    CommandHooks &h = main.commands();
    h.fileNew = [files] { files->newDocument(); };
    h.fileOpen = [files] { files->open(); };
    h.fileSave = [files] { files->save(); };
    h.fileSaveAs = [files] { files->saveAs(); };
    h.fileClose = [files] { files->close(); };
    h.filePageSetup = [files] { files->pageSetup(); };
    h.filePrint = [files] { files->print(); };
    h.loadNewDoc = [files] { files->LoadNewDoc(); };
    h.openFile = [files](const QString &path) { files->openFile(path); };
    h.queryExit = [files] { return files->queryExit(); };
}

void wireEdit(frmMain &main, DocumentCommandGroups &groups, const DocumentWiring &with)
{
    // Ctrl+X, Ctrl+C and Ctrl+V reach these through the Edit menu's items also while a text box
    // has the focus: the main window keeps its menu shortcuts from the text boxes' own bindings.
    groups.edit = std::make_unique<documents::EditCommands>(
        [&main] { return main.activeTextBox(); }, [&main] { main.sendOutputWindowBack(); },
        main.programFolder(), with.clipboard);
    documents::EditCommands *edit = groups.edit.get();
    CommandHooks &h = main.commands();
    h.editCut = [edit] { edit->cut(); };
    h.editCopy = [edit] { edit->copy(); };
    h.editPaste = [edit] { edit->paste(); };
    h.editUndo = [edit] { edit->undo(); };
}

void wireCompile(frmMain &main, DocumentCommandGroups &groups)
{
    compiler::CompileController::Services services;
    services.area = main.mdiArea();
    services.activeTextBox = [&main] { return main.activeTextBox(); };
    services.outputWindow = [&main] { return main.outputWindow(); };
    services.sendOutputWindowBack = [&main] { main.sendOutputWindowBack(); };
    services.prompts = &main.prompts();
    services.status = &main.statusSink();
    services.programFolder = &main.programFolder();
    services.instructions = &main.instructions();
    services.image = &main.image();
    services.compiled = &main.compiledProgram();
    groups.compile = std::make_unique<compiler::CompileController>(std::move(services));
    compiler::CompileController *compile = groups.compile.get();
    main.commands().compile = [compile] { compile->mnuPrgCompile_Click(); };
}

void wireDialogs(frmMain &main, DocumentCommandGroups &groups, const DocumentWiring &with)
{
    CommandHooks &h = main.commands();
    DocumentCommandGroups *g = &groups;

    h.settings = [g, &main] {
        const dlgSettings::OutputColour output {
            [&main] { return main.outputWindow()->backColor(); },
            [&main](std::uint32_t bgr) { main.outputWindow()->setBackColor(bgr); }};
        dlgSettings dialog(main.state(), output, main.prompts(), &main);
        g->settingsDialog = &dialog;
        dialog.exec();
    };
    h.unloadSettings = [g] {
        if (g->settingsDialog)
            g->settingsDialog->reject();
    };

    h.helpAbout = [g, &main] {
        frmAbout about(&main);
        g->aboutBox = &about;
        about.exec();
    };
    h.unloadAbout = [g] {
        if (g->aboutBox)
            g->aboutBox->reject();
    };

    groups.help
        = std::make_unique<HelpCommands>(main.programFolder(), main.prompts(), with.helpLauncher);
    HelpCommands *help = groups.help.get();
    h.helpContents = [help] { help->contents(); };
    h.helpSearch = [help] { help->search(); };
}

} // namespace

void wireDocumentCommands(frmMain &main, const DocumentWiring &with)
{
    auto *groups = new DocumentCommandGroups(main);
    wireDocuments(main, *groups, with);
    wireEdit(main, *groups, with);
    wireCompile(main, *groups);
    wireDialogs(main, *groups, with);
}

void openNamedFiles(frmMain &main, const QStringList &names)
{
    const auto &openFile = main.commands().openFile;
    if (!openFile)
        return;
    for (const QString &name : names)
        openFile(QFileInfo(name).absoluteFilePath());
}

} // namespace app
