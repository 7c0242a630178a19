// The help's settings file, "leafwright.ini" at the help's root, read as the leafwright program
// reads it: the [leafwright] section's codepage, source lines and warnings; and the files that
// belong to the help, its sources and the files they include.
import * as fs from 'fs';
import * as path from 'path';

export const settingsFileName = 'leafwright.ini';

export interface HelpSettings {
  codePage?: number;
  sources: string[]; // relative to the help's root
  warnings: string[];
}

export function parseSettings(text: string): HelpSettings {
  const settings: HelpSettings = { sources: [], warnings: [] };
  let inSection = false;
  for (const raw of text.replace(/^\uFEFF/, '').split('\n')) {
    const line = raw.trim();
    if (line === '' || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[')) {
      inSection = line.slice(1, -1).trim().toLowerCase() === 'leafwright';
      continue;
    }
    const equals = line.indexOf('=');
    if (!inSection || equals < 0) continue;
    const key = line.slice(0, equals).trim().toLowerCase();
    const value = line.slice(equals + 1).replace(/\s[;#].*$/, '').trim();
    if (key === 'codepage' && /^\d+$/.test(value)) settings.codePage = Number(value);
    if (key === 'source' && value !== '') settings.sources.push(value);
    if (key === 'warnings') settings.warnings.push(...value.split(/\s+/).filter((w) => w !== ''));
  }
  return settings;
}

export function readSettings(root: string): HelpSettings | undefined {
  const file = path.join(root, settingsFileName);
  return fs.existsSync(file) ? parseSettings(fs.readFileSync(file, 'latin1')) : undefined;
}

// VS Code's name for the encoding of a code page; none for one it cannot show.
export function editorEncoding(codePage: number | undefined): string | undefined {
  const encodings: Record<number, string> = {
    932: 'shiftjis',
    936: 'gbk',
    949: 'euckr',
    950: 'big5hkscs',
    1252: 'windows1252',
    65001: 'utf8',
  };
  return codePage === undefined ? undefined : encodings[codePage];
}

// The sources and every file that their "!include" lines name, each once, as full paths. The
// lines are read byte for byte, so a double-byte name is found as the program finds it.
export function helpFiles(root: string, settings: HelpSettings): Set<string> {
  const files = new Set<string>();
  const pending = settings.sources.map((source) => path.resolve(root, source));
  while (pending.length > 0) {
    const file = pending.pop()!;
    if (files.has(file) || !fs.existsSync(file)) continue;
    files.add(file);
    const text = fs.readFileSync(file, 'latin1');
    for (const line of text.split(/\r\n|\r|\n/)) {
      const include = /^[\s\x00-\x1f]*!include\s+(\S+)/i.exec(line);
      if (include) pending.push(path.resolve(path.dirname(file), include[1]));
    }
  }
  return files;
}
