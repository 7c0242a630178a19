-- Neovim's own client against `leafwright --lsp` on a copy of the example: the diagnostics of a
-- broken include arrive, and go to definition jumps from "%top%" to its heading.
-- Run: LEAFWRIGHT=program EXAMPLES=folder nvim --headless -u NONE -c 'luafile neovim.lua'
local function check(condition, message)
  if not condition then error(message, 2) end
end

local function run()
  local work = vim.fn.tempname()
  vim.fn.mkdir(work, 'p')
  vim.fn.system({'cp', '-R', os.getenv('EXAMPLES'), work .. '/examples'})
  check(vim.v.shell_error == 0, 'cannot copy the example')
  local root = work .. '/examples'
  local source = root .. '/help/help.txt'
  -- The help's association links to the other help's pages, converted first as the example's
  -- own script does.
  vim.fn.system({os.getenv('LEAFWRIGHT'), '--program-folder', root, '--headless', '--no-viewer',
                 '--quiet', 'other/macros.txt'})
  check(vim.v.shell_error == 0, 'cannot convert the other help')

  vim.cmd('edit ' .. vim.fn.fnameescape(source))
  local buffer = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({
    cmd = {os.getenv('LEAFWRIGHT'), '--codepage', '1252', '--lsp'},
    root_dir = root,
  })
  check(client, 'the server did not start')
  vim.lsp.buf_attach_client(buffer, client)
  check(vim.wait(20000, function()
    local started = vim.lsp.get_client_by_id(client)
    return started and started.initialized
  end), 'no answer to initialize')

  local lines = vim.api.nvim_buf_get_lines(buffer, 0, -1, false)
  local include, welcome, top
  for number, text in ipairs(lines) do
    if text == '!include chapter.txt' then include = number end
    if text:find('%top%', 1, true) then welcome = number end
    if text == '*top' then top = number end
  end
  check(include and welcome and top, 'the example has changed')

  vim.api.nvim_buf_set_lines(buffer, include - 1, include, false, {'!include chapterx.txt'})
  check(vim.wait(20000, function() return #vim.diagnostic.get(buffer) > 0 end),
        'no diagnostics for the broken include')
  local diagnostic = vim.diagnostic.get(buffer)[1]
  check(diagnostic.lnum == include - 1, 'diagnostic on line ' .. diagnostic.lnum)
  check(diagnostic.message:find('chapterx.txt', 1, true), diagnostic.message)

  vim.api.nvim_buf_set_lines(buffer, include - 1, include, false, {'!include chapter.txt'})
  check(vim.wait(20000, function() return #vim.diagnostic.get(buffer) == 0 end),
        'the diagnostics stay after the mend')

  local column = lines[welcome]:find('%top%', 1, true)
  vim.api.nvim_win_set_cursor(0, {welcome, column})
  vim.lsp.buf.definition()
  check(vim.wait(20000, function() return vim.api.nvim_win_get_cursor(0)[1] == top end),
        'go to definition did not reach the heading')

  vim.lsp.stop_client(client)
  vim.fn.delete(work, 'rf')
end

local ok, failure = pcall(run)
if ok then
  vim.cmd('qall!')
else
  io.stderr:write('neovim client: ' .. tostring(failure) .. '\n')
  vim.cmd('cquit 1')
end
