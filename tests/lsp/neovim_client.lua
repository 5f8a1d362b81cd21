-- Neovim's own language-server client, headless: opens the script read as
-- Shift-JIS, waits for the server's diagnostics, asks for a hover and a
-- definition, and writes what it got to the result file as JSON.
local program, script, result = unpack(vim.fn.argv())
local out = {}
vim.cmd('edit ++enc=cp932 ++ff=dos ' .. vim.fn.fnameescape(script))
local buf = vim.api.nvim_get_current_buf()
local id = vim.lsp.start_client({
  name = 'pelmomen',
  cmd = { program, '--lsp' },
  root_dir = vim.fn.fnamemodify(script, ':h'),
})
vim.lsp.buf_attach_client(buf, id)
out.waited = vim.wait(30000, function() return #vim.diagnostic.get(buf) > 0 end, 50)
out.diagnostics = vim.diagnostic.get(buf)
local client = vim.lsp.get_client_by_id(id)
local function at(line, character)
  return { textDocument = { uri = vim.uri_from_bufnr(buf) }, position = { line = line, character = character } }
end
out.hover = client.request_sync('textDocument/hover', at(3, 0), 30000, buf)
out.definition = client.request_sync('textDocument/definition', at(4, 3), 30000, buf)
client.stop()
out.stopped = vim.wait(30000, function() return client.is_stopped() end, 50)
vim.fn.writefile({ vim.fn.json_encode(out) }, result)
vim.cmd('qa!')
