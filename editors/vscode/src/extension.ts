// Leafwright in VS Code: the help's sources get their language (colours, the language server)
// and their encoding from the settings file at the help's root; commands convert, check and
// preview the help with the leafwright program.
import { ChildProcess, spawn } from 'child_process';
import * as path from 'path';
import * as vscode from 'vscode';
import { LanguageClient, LanguageClientOptions, ServerOptions } from 'vscode-languageclient/node';
import { editorEncoding, helpFiles, readSettings, settingsFileName } from './helpSettings';

const languageId = 'leafwright';

interface Help {
  folder: vscode.WorkspaceFolder;
  files: Set<string>;
  client: LanguageClient;
}

const helps = new Map<string, Help>(); // by the folder's path
const previews = new Map<string, ChildProcess>();
let output: vscode.OutputChannel;

function program(): string {
  return vscode.workspace.getConfiguration('leafwright').get<string>('path') || 'leafwright';
}

function startClient(folder: vscode.WorkspaceFolder): LanguageClient {
  const serverOptions: ServerOptions = {
    command: program(),
    args: ['--lsp'],
    options: { cwd: folder.uri.fsPath },
  };
  const clientOptions: LanguageClientOptions = {
    documentSelector: [{ scheme: 'file', language: languageId, pattern: `${folder.uri.fsPath}/**/*` }],
    workspaceFolder: folder,
    outputChannel: output,
    initializationOptions: {
      programFolder: folder.uri.fsPath,
      warnings: vscode.workspace.getConfiguration('leafwright', folder).get<string[]>('warnings', []),
    },
  };
  const client = new LanguageClient(languageId, 'Leafwright', serverOptions, clientOptions);
  client.start().catch((error) => output.appendLine(`leafwright: ${error}`));
  return client;
}

// The help of a folder's settings file: its files, its encoding, its language server.
async function openHelp(folder: vscode.WorkspaceFolder): Promise<void> {
  await closeHelp(folder);
  const settings = readSettings(folder.uri.fsPath);
  if (!settings) return;
  const encoding = editorEncoding(settings.codePage);
  const files = vscode.workspace.getConfiguration('files', folder.uri);
  if (encoding && files.inspect<string>('encoding')?.workspaceFolderValue !== encoding) {
    await files.update('encoding', encoding, vscode.ConfigurationTarget.WorkspaceFolder);
  }
  const help = { folder, files: helpFiles(folder.uri.fsPath, settings), client: startClient(folder) };
  helps.set(folder.uri.fsPath, help);
  for (const document of vscode.workspace.textDocuments) await claim(document);
}

async function closeHelp(folder: vscode.WorkspaceFolder): Promise<void> {
  const help = helps.get(folder.uri.fsPath);
  helps.delete(folder.uri.fsPath);
  await help?.client.stop();
}

// A source of a help or a file it includes becomes a Leafwright document; no other ".txt" does.
async function claim(document: vscode.TextDocument): Promise<void> {
  if (document.languageId === languageId || document.uri.scheme !== 'file') return;
  for (const help of helps.values()) {
    if (help.files.has(path.resolve(document.uri.fsPath))) {
      await vscode.languages.setTextDocumentLanguage(document, languageId);
      return;
    }
  }
}

function helpFolder(): vscode.WorkspaceFolder | undefined {
  const active = vscode.window.activeTextEditor?.document.uri;
  const folder = active && vscode.workspace.getWorkspaceFolder(active);
  if (folder && helps.has(folder.uri.fsPath)) return folder;
  return [...helps.values()][0]?.folder;
}

// Convert or check as a task: the problem matcher turns "FILE:LINE:COL: warning:" lines into
// problems at their lines.
function runTask(action: 'convert' | 'check'): void {
  const folder = helpFolder();
  if (!folder) {
    void vscode.window.showWarningMessage(`No ${settingsFileName} in the workspace's folders.`);
    return;
  }
  const args = ['--headless', '--no-viewer', ...(action === 'check' ? ['--check'] : [])];
  const task = new vscode.Task(
    { type: 'leafwright', action },
    folder,
    action === 'check' ? 'check the help' : 'convert the help',
    'leafwright',
    new vscode.ProcessExecution(program(), args, { cwd: folder.uri.fsPath }),
    '$leafwright',
  );
  void vscode.tasks.executeTask(task);
}

// The live preview: "leafwright --serve" converts on every save and says where it serves.
function openPreview(): void {
  const folder = helpFolder();
  if (!folder) return;
  previews.get(folder.uri.fsPath)?.kill();
  const server = spawn(program(), ['--serve', '--no-viewer', '--quiet'], { cwd: folder.uri.fsPath });
  previews.set(folder.uri.fsPath, server);
  let opened = false;
  const look = (data: Buffer) => {
    const text = data.toString();
    output.append(text);
    const serving = /serving (http:\/\/\S+)/.exec(text);
    if (!serving || opened) return;
    opened = true;
    const url = serving[1];
    if (vscode.workspace.getConfiguration('leafwright').get('preview.browser') === 'external') {
      void vscode.env.openExternal(vscode.Uri.parse(url));
    } else {
      void vscode.commands.executeCommand('simpleBrowser.show', url);
    }
  };
  server.stdout.on('data', look);
  server.stderr.on('data', look);
  server.on('error', (error) => void vscode.window.showErrorMessage(`leafwright: ${error.message}`));
}

async function openAll(): Promise<void> {
  for (const folder of vscode.workspace.workspaceFolders ?? []) await openHelp(folder);
}

export async function activate(context: vscode.ExtensionContext): Promise<void> {
  output = vscode.window.createOutputChannel('Leafwright');
  const watcher = vscode.workspace.createFileSystemWatcher(`**/${settingsFileName}`);
  const reopen = (uri: vscode.Uri) => {
    const folder = vscode.workspace.getWorkspaceFolder(uri);
    if (folder && path.dirname(uri.fsPath) === folder.uri.fsPath) void openHelp(folder);
  };
  context.subscriptions.push(
    output,
    watcher,
    watcher.onDidCreate(reopen),
    watcher.onDidChange(reopen),
    watcher.onDidDelete(reopen),
    vscode.workspace.onDidOpenTextDocument((document) => void claim(document)),
    vscode.workspace.onDidChangeWorkspaceFolders(() => void openAll()),
    vscode.workspace.onDidChangeConfiguration((change) => {
      if (change.affectsConfiguration('leafwright.path') || change.affectsConfiguration('leafwright.warnings'))
        void openAll();
    }),
    vscode.commands.registerCommand('leafwright.convert', () => runTask('convert')),
    vscode.commands.registerCommand('leafwright.check', () => runTask('check')),
    vscode.commands.registerCommand('leafwright.preview', openPreview),
    vscode.commands.registerCommand('leafwright.restartServer', openAll),
  );
  await openAll();
}

export async function deactivate(): Promise<void> {
  for (const server of previews.values()) server.kill();
  await Promise.all([...helps.values()].map((help) => help.client.stop()));
}
