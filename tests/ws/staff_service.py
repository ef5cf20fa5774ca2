#!/usr/bin/python3
"""The staff service the web-service tests call: SOAP 1.1, document/literal wrapped,
on 127.0.0.1 at a free port, which it prints first. Its rows live in the SQLite file
named on the command line (table staff: id, name, salary, hired)."""
import logging
import sqlite3
import sys
import time
from decimal import Decimal
from wsgiref.simple_server import WSGIRequestHandler, make_server

from spyne import Application, ComplexModel, Decimal as XsDecimal, DateTime, Duration, Fault, Integer, Iterable, Array
from spyne import ServiceBase, Unicode, rpc
from spyne.model.primitive import Int
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication

DATABASE = sys.argv[1]
NAMESPACE = "urn:tabulaform:staff"


class Staff(ComplexModel):
    __namespace__ = NAMESPACE
    id = Int
    name = Unicode
    salary = XsDecimal
    hired = DateTime


def rows(sql, args=()):
    with sqlite3.connect(DATABASE) as db:
        return db.execute(sql, args).fetchall()


def change(sql, args):
    with sqlite3.connect(DATABASE) as db:
        count = db.execute(sql, args).rowcount
        db.commit()
        return count


def staff(row):
    from datetime import datetime
    return Staff(id=row[0], name=row[1], salary=Decimal(str(row[2])) if row[2] is not None else None,
                 hired=datetime.fromisoformat(row[3]) if row[3] else None)


class StaffService(ServiceBase):
    @rpc(Int, _returns=Unicode(nillable=True))
    def GetName(ctx, id):
        found = rows("SELECT name FROM staff WHERE id = ?", (id,))
        return found[0][0] if found else None

    @rpc(_returns=Array(Int))
    def GetIds(ctx):
        return [r[0] for r in rows("SELECT id FROM staff ORDER BY id")]

    @rpc(XsDecimal, _returns=Array(Staff))
    def GetStaff(ctx, minsalary):
        return [staff(r) for r in rows("SELECT id, name, salary, hired FROM staff WHERE CAST(salary AS REAL) >= ? ORDER BY id",
                                       (float(minsalary if minsalary is not None else 0),))]

    @rpc(Int, _returns=Staff)
    def GetOne(ctx, id):
        found = rows("SELECT id, name, salary, hired FROM staff WHERE id = ?", (id,))
        if not found:
            raise Fault("Client", "no staff %d" % id)
        return staff(found[0])

    @rpc(Unicode, _returns=Unicode, _in_arg_names={"stamp": "stamp"}, _out_variable_name="stamp")
    def Touch(ctx, stamp):
        return (stamp or "") + "+"

    @rpc(Duration, _returns=Unicode(nillable=True))
    def Elapsed(ctx, span):
        """The seconds of the duration received, as Python writes them."""
        return repr(span.total_seconds()) if span is not None else None

    @rpc(Int, _returns=Int)
    def Slow(ctx, ms):
        time.sleep((ms or 0) / 1000.0)
        return ms

    @rpc(Int, Unicode, XsDecimal, DateTime, _returns=Int)
    def InsertStaff(ctx, id, name, salary, hired):
        change("INSERT INTO staff (id, name, salary, hired) VALUES (?, ?, ?, ?)",
               (id, name, str(salary) if salary is not None else None,
                hired.replace(tzinfo=None).isoformat(sep=" ") if hired else None))
        return id

    @rpc(Int, Unicode, XsDecimal, DateTime, _returns=Int)
    def UpdateStaff(ctx, id, name, salary, hired):
        count = change("UPDATE staff SET name = ?, salary = ?, hired = ? WHERE id = ?",
                       (name, str(salary) if salary is not None else None,
                        hired.replace(tzinfo=None).isoformat(sep=" ") if hired else None, id))
        if count == 0:
            raise Fault("Client", "no staff %d" % id)
        return count

    @rpc(Int, _returns=Int)
    def DeleteStaff(ctx, id):
        count = change("DELETE FROM staff WHERE id = ?", (id,))
        if count == 0:
            raise Fault("Client", "no staff %d" % id)
        return count


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


def recording(app):
    """Keeps what a test checks of each request: its authorization and extra header."""
    def wrapped(environ, start_response):
        if environ.get("PATH_INFO", "/") != "/":
            start_response("404 Not Found", [("Content-Type", "text/plain")])
            return [b"not found"]
        with open(DATABASE + ".requests", "a") as log:
            log.write("%s\t%s\t%s\n" % (environ.get("HTTP_AUTHORIZATION", ""), environ.get("HTTP_X_A", ""),
                                        environ.get("HTTP_SOAPACTION", "")))
        return app(environ, start_response)
    return wrapped


logging.disable(logging.CRITICAL)
application = Application([StaffService], tns=NAMESPACE, name="StaffService",
                          in_protocol=Soap11(validator="lxml"), out_protocol=Soap11())
server = make_server("127.0.0.1", 0, recording(WsgiApplication(application)), handler_class=QuietHandler)
print(server.server_port, flush=True)
server.serve_forever()
